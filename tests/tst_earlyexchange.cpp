// The lookup's exchange started at the program's first step, on a thread of
// its own, and taken by the window's lookup: against real services on
// 127.0.0.1, what reaches the service, what the taker gets, and when the
// time limits fall.
#include "httpclient.h"
#include "httpclientpreload.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"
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

HttpAnswer getWithSystemClient(const std::string &url)
{
    return makeSystemHttpClient()->get(url);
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

    preloadSystemHttpClient(url);
    // Asked at once, before anyone wants the answer.
    QTRY_COMPARE(service.requests().size(), 1);

    const HttpAnswer early = getWithSystemClient(url);
    QVERIFY(early.arrived);
    QCOMPARE(early.status, 200L);
    QCOMPARE(early.contentType, "application/json");
    QCOMPARE(QByteArray::fromStdString(early.body), AddressAnswer);
    QCOMPARE(service.requests().size(), 1);

    // Taken once: the next get asks the service again.
    const HttpAnswer later = getWithSystemClient(url);
    QVERIFY(later.arrived);
    QCOMPARE(QByteArray::fromStdString(later.body), AddressAnswer);
    QCOMPARE(service.requests().size(), 2);
}

void TestEarlyExchange::otherUrlsAreAskedAnew()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());

    preloadSystemHttpClient(urlOf(service, u"/early"));
    QVERIFY(getWithSystemClient(urlOf(service, u"/other")).arrived);
    // A second start while the first is untaken changes nothing.
    preloadSystemHttpClient(urlOf(service, u"/second"));
    QVERIFY(getWithSystemClient(urlOf(service, u"/early")).arrived);

    QList<QByteArray> lines;
    for (const RecordedRequest &request : service.requests())
        lines.append(QByteArray::fromStdString(request.requestLine()));
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines, QList<QByteArray>({"GET /early HTTP/1.1", "GET /other HTTP/1.1"}));
}

void TestEarlyExchange::limitsCountFromTheEarlyStart()
{
    LoopbackHttpServer silent(ScriptedReply::silence());
    QVERIFY(silent.isListening());
    const std::string url = urlOf(silent);

    QElapsedTimer sinceStart;
    sinceStart.start();
    preloadSystemHttpClient(url);
    QThread::msleep(2000);

    QElapsedTimer taking;
    taking.start();
    QVERIFY(!getWithSystemClient(url).arrived);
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
    preloadSystemHttpClient(urlOf(service));
    TForm1 form(service.url());
    QCOMPARE(form.edtIP->text(), u"198.51.100.23");
    QCOMPARE(service.requests().size(), 1);
}

QTEST_MAIN(TestEarlyExchange)
#include "tst_earlyexchange.moc"
