// The lookup's exchange started at the program's first step, on a thread of
// its own, and taken by the window's lookup: against real services on
// 127.0.0.1, what reaches the service, what the taker gets, and when the
// time limits fall.
#include "curlhttpclient.h"
#include "desktoplinkopener.h"
#include "httpclient.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"
#include "qtclipboardwriter.h"
#include "systemservices.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QThread>

namespace {

const QByteArray AddressAnswer = R"({"ip":"198.51.100.23"})";

std::string urlOf(const LoopbackHttpServer &server, QStringView path = u"/json")
{
    return server.url(path).toStdString();
}

using EarlyExchange = std::shared_ptr<CurlHttpClient::EarlyExchange>;

// One get by a client made, as the program's start makes the window's, with
// the early exchange.
HttpAnswer getTakingEarly(const EarlyExchange &early, const std::string &url)
{
    return CurlHttpClient(early).get(url);
}

} // namespace

class TestEarlyExchange : public QObject
{
    Q_OBJECT

private slots:
    void firstGetOfTheUrlTakesTheEarlyAnswer();
    void otherUrlsAreAskedAnew();
    void limitsCountFromTheEarlyStart();
    void windowShowsTheEarlyAnswer();
};

void TestEarlyExchange::firstGetOfTheUrlTakesTheEarlyAnswer()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());
    const std::string url = urlOf(service);

    const EarlyExchange early = CurlHttpClient::startEarly(url);
    // Asked at once, before anyone wants the answer.
    QTRY_COMPARE(service.requests().size(), 1);

    CurlHttpClient client(early);
    const HttpAnswer first = client.get(url);
    QVERIFY(first.arrived);
    QCOMPARE(first.status, 200L);
    QCOMPARE(first.contentType, "application/json");
    QCOMPARE(QByteArray::fromStdString(first.body), AddressAnswer);
    QCOMPARE(service.requests().size(), 1);

    // Taken once: the next get asks the service again, by this client or
    // another made with the same exchange.
    const HttpAnswer later = client.get(url);
    QVERIFY(later.arrived);
    QCOMPARE(QByteArray::fromStdString(later.body), AddressAnswer);
    QCOMPARE(service.requests().size(), 2);
    QVERIFY(getTakingEarly(early, url).arrived);
    QCOMPARE(service.requests().size(), 3);
}

void TestEarlyExchange::otherUrlsAreAskedAnew()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());

    const EarlyExchange early = CurlHttpClient::startEarly(urlOf(service, u"/early"));
    QVERIFY(getTakingEarly(early, urlOf(service, u"/other")).arrived);
    // Only a client made with the exchange takes it.
    QVERIFY(CurlHttpClient().get(urlOf(service, u"/early")).arrived);
    QVERIFY(getTakingEarly(early, urlOf(service, u"/early")).arrived);

    QList<QByteArray> lines;
    for (const RecordedRequest &request : service.requests())
        lines.append(QByteArray::fromStdString(request.requestLine()));
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines, QList<QByteArray>(
                        {"GET /early HTTP/1.1", "GET /early HTTP/1.1", "GET /other HTTP/1.1"}));
}

void TestEarlyExchange::limitsCountFromTheEarlyStart()
{
    LoopbackHttpServer silent(ScriptedReply::silence());
    QVERIFY(silent.isListening());
    const std::string url = urlOf(silent);

    QElapsedTimer sinceStart;
    sinceStart.start();
    const EarlyExchange early = CurlHttpClient::startEarly(url);
    QThread::msleep(2000);

    QElapsedTimer taking;
    taking.start();
    QVERIFY(!getTakingEarly(early, url).arrived);
    const qint64 taken = taking.elapsed();
    const qint64 total = sinceStart.elapsed();

    // The exchange's limit runs from its own start, not from the taking.
    const EndWindow ends = Ends::atExchangeLimit();
    QVERIFY2(ends.holds(total), qPrintable(ends.describe(total)));
    QVERIFY2(taken < Promised::ExchangeMs - 1000,
             qPrintable(QStringLiteral("the taker waited %1 ms").arg(taken)));
}

void TestEarlyExchange::windowShowsTheEarlyAnswer()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());

    // As the program starts: the exchange first, then the window, whose
    // lookup takes its answer.
    const std::string url = urlOf(service);
    const EarlyExchange early = CurlHttpClient::startEarly(url);
    const SystemServices system;
    QtClipboardWriter clipboard;
    DesktopLinkOpener links;
    TForm1 form(system.forForm(url, [early] { return std::make_unique<CurlHttpClient>(early); }),
                clipboard, links);
    QCOMPARE(form.edtIP->text(), u"198.51.100.23");
    QCOMPARE(service.requests().size(), 1);
}

QTEST_MAIN(TestEarlyExchange)
#include "tst_earlyexchange.moc"
