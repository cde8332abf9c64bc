// The window's lookup through its helper program (shop-helper-lookup),
// against real services on 127.0.0.1: the helper started at the program's
// first step and its answer taken by the window, every misbehaving service
// of the shared table, a helper that misbehaves itself, one that is not
// there, and the frame the answer travels in.
#include "coretext.h"
#include "curlhttpclient.h"
#include "desktoplinkopener.h"
#include "hostilerows.h"
#include "httpclient.h"
#include "lookupbounds.h"
#include "lookupframe.h"
#include "lookuplimits.h"
#include "loopbackhttpserver.h"
#include "processhttpclient.h"
#include "publicaddress.h"
#include "qtclipboardwriter.h"
#include "systemservices.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <memory>
#include <sys/wait.h>
#include <thread>

namespace {

// The address is from a range reserved for documentation, so it cannot be mistaken for one the
// machine really has.
const QByteArray AddressAnswer = R"({"ip":"198.51.100.23"})";
const std::string Helper = LOOKUP_HELPER;

std::string urlOf(const LoopbackHttpServer &server, QStringView path = u"/json")
{
    return server.url(path).toStdString();
}

using Early = std::shared_ptr<ProcessHttpClient::Exchange>;

// Runs the lookup the window uses with the system's own codec and regional settings, so that only
// the HTTP client differs between tests. The services live until the call returns, because
// GetPublicIP() is handed references into them.
QString lookUpThrough(HttpClient &http, const std::string &url)
{
    const SystemServices system;
    return toQString(GetPublicIP({http, *system.codec, *system.regional}, url));
}

// Whether this process has a child left unreaped.
bool hasChildLeft()
{
    // With WNOHANG, waitpid() gives 0 for a child still running, the process id of one that has
    // ended, and fails with ECHILD only when there is none. An ended child is reaped by this very
    // call, so a second call may answer differently.
    return !(::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD);
}

} // namespace

class TestProcessHttpClient : public QObject
{
    Q_OBJECT

private slots:
    void firstGetOfTheUrlTakesTheEarlyAnswer();
    void otherUrlsAreAskedAnew();
    void limitsCountFromTheEarlyStart();
    void windowShowsTheEarlyAnswer();
    void abandoningEndsTheExchangeAtOnce_data();
    void abandoningEndsTheExchangeAtOnce();
    void closingTheWindowDuringAnAskEndsItsHelper();
    void hostileServices_data();
    void hostileServices();
    void misbehavingHelper_data();
    void misbehavingHelper();
    void missingHelperLeavesTheExchangeToThisProcess();
    void frameRoundTrip_data();
    void frameRoundTrip();
    void frameRefused_data();
    void frameRefused();
};

void TestProcessHttpClient::firstGetOfTheUrlTakesTheEarlyAnswer()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());
    const std::string url = urlOf(service);

    // The helper runs beside the test from here on. The exchange is shared, so it can be handed to
    // several clients, but only one get() may take its answer.
    const Early early = ProcessHttpClient::startEarly(Helper, url);
    QVERIFY(early);
    // Asked at once, before anyone wants the answer.
    QTRY_COMPARE(service.requests().size(), 1);

    ProcessHttpClient client(Helper, early);
    const HttpAnswer first = client.get(url);
    QVERIFY(first.arrived);
    QCOMPARE(first.status, 200L);
    QCOMPARE(first.contentType, "application/json");
    QCOMPARE(QByteArray::fromStdString(first.body), AddressAnswer);
    // Still one request: the answer came from the early exchange and not from a second one.
    QCOMPARE(service.requests().size(), 1);

    // Taken once: the next get asks the service again, by this client or
    // another made with the same exchange.
    const HttpAnswer later = client.get(url);
    QVERIFY(later.arrived);
    QCOMPARE(QByteArray::fromStdString(later.body), AddressAnswer);
    QCOMPARE(service.requests().size(), 2);
    QVERIFY(ProcessHttpClient(Helper, early).get(url).arrived);
    QCOMPARE(service.requests().size(), 3);
    QVERIFY(!hasChildLeft());
}

void TestProcessHttpClient::otherUrlsAreAskedAnew()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());

    // The exchange must outlast a get() of another URL. If asking for /other used it up, the last
    // get below would have to ask again, and /early would be requested three times instead of
    // twice.
    const Early early = ProcessHttpClient::startEarly(Helper, urlOf(service, u"/early"));
    QVERIFY(ProcessHttpClient(Helper, early).get(urlOf(service, u"/other")).arrived);
    // Only a client made with the exchange takes it.
    QVERIFY(ProcessHttpClient(Helper).get(urlOf(service, u"/early")).arrived);
    QVERIFY(ProcessHttpClient(Helper, early).get(urlOf(service, u"/early")).arrived);

    QList<QByteArray> lines;
    for (const RecordedRequest &request : service.requests())
        lines.append(QByteArray::fromStdString(request.requestLine()));
    // The early helper runs alongside the later gets, so the order in which requests reach the
    // service is not fixed. Sorting compares what was asked, not when.
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines, QList<QByteArray>(
                        {"GET /early HTTP/1.1", "GET /early HTTP/1.1", "GET /other HTTP/1.1"}));
}

void TestProcessHttpClient::limitsCountFromTheEarlyStart()
{
    LoopbackHttpServer silent(ScriptedReply::silence());
    QVERIFY(silent.isListening());
    const std::string url = urlOf(silent);

    QElapsedTimer sinceStart;
    sinceStart.start();
    const Early early = ProcessHttpClient::startEarly(Helper, url);
    // The head start that tells the two ways of counting apart. If the limit began at the taking,
    // the taker would wait the whole ExchangeMs; counted from the start it has about 2000 ms less
    // to wait, and the check below leaves 1000 ms of that as slack.
    QThread::msleep(2000);

    QElapsedTimer taking;
    taking.start();
    QVERIFY(!ProcessHttpClient(Helper, early).get(url).arrived);
    const qint64 taken = taking.elapsed();
    const qint64 total = sinceStart.elapsed();

    // The exchange's limit runs from its own start, not from the taking.
    const EndWindow ends = Ends::atExchangeLimit();
    QVERIFY2(ends.holds(total), qPrintable(ends.describe(total)));
    QVERIFY2(taken < Promised::ExchangeMs - 1000,
             qPrintable(QStringLiteral("the taker waited %1 ms").arg(taken)));
    QVERIFY(!hasChildLeft());
}

void TestProcessHttpClient::windowShowsTheEarlyAnswer()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());

    // As the program starts: the helper first, then the window, whose
    // lookup takes its answer.
    const std::string url = urlOf(service);
    const Early early = ProcessHttpClient::startEarly(Helper, url);
    const SystemServices system;
    QtClipboardWriter clipboard;
    DesktopLinkOpener links;
    // The factory holds its own copy of the shared exchange, so it stays valid however late the
    // window asks for a client.
    TForm1 form(
        system.forForm(url, [early] { return std::make_unique<ProcessHttpClient>(Helper, early); }),
        clipboard, links);
    // Read straight after the constructor, with no event loop run in between: the first lookup is
    // over by the time the window exists.
    QCOMPARE(form.edtIP->text(), u"198.51.100.23");
    QCOMPARE(service.requests().size(), 1);
}

// A window that closes while its lookup is asked again does not wait for
// the exchange's limit: the client is abandoned from the window's thread
// while another waits in get().
void TestProcessHttpClient::abandoningEndsTheExchangeAtOnce_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<EndWindow>("ends");

    QTest::newRow("through the helper") << "helper" << Ends::early();
    QTest::newRow("the early exchange through the helper") << "early" << Ends::early();
    // libcurl is asked at its next call of the progress function, which it
    // makes at least once a second.
    QTest::newRow("in this process, where no helper can be started")
        << "missing helper" << EndWindow{0, 1000 + Promised::ConnectMs / 2};
    QTest::newRow("libcurl") << "curl" << EndWindow{0, 1000 + Promised::ConnectMs / 2};
}

void TestProcessHttpClient::abandoningEndsTheExchangeAtOnce()
{
    QFETCH(QString, client);
    QFETCH(EndWindow, ends);

    // This service never answers, so before the time limit only abandon() can end the get().
    LoopbackHttpServer silent(ScriptedReply::silence());
    QVERIFY(silent.isListening());
    const std::string url = urlOf(silent);
    std::unique_ptr<HttpClient> http;
    if (client == u"curl")
        http = std::make_unique<CurlHttpClient>();
    else if (client == u"missing helper")
        http = std::make_unique<ProcessHttpClient>("/nonexistent/shop-helper-lookup");
    else if (client == u"early")
        http =
            std::make_unique<ProcessHttpClient>(Helper, ProcessHttpClient::startEarly(Helper, url));
    else
        http = std::make_unique<ProcessHttpClient>(Helper);

    HttpAnswer answer;
    answer.arrived = true; // until get() says otherwise
    // The thread writes to answer through a reference, so nothing here may read it before the join
    // below.
    std::thread asking([&http, &answer, &url] { answer = http->get(url); });
    // Waits until the request has reached the service. Abandoning earlier could hit a client that
    // had not begun, which is a different and easier case.
    QTRY_COMPARE(silent.requests().size(), 1);
    QElapsedTimer sinceAbandon;
    sinceAbandon.start();
    http->abandon();
    // The time is taken after the join, so it covers the whole return of get() and not just the
    // call of abandon().
    asking.join();
    const qint64 elapsed = sinceAbandon.elapsed();
    QVERIFY2(ends.holds(elapsed), qPrintable(ends.describe(elapsed)));
    QVERIFY(!answer.arrived);
    QVERIFY(!hasChildLeft());

    // Abandoned for good: a later get asks nothing and ends at once.
    QElapsedTimer later;
    later.start();
    // No new request may follow, which the count of one below confirms. A window that is closing
    // could otherwise start another exchange after it had given up the first.
    QVERIFY(!http->get(url).arrived);
    QVERIFY(Ends::early().holds(later.elapsed()));
    QCOMPARE(silent.requests().size(), 1);
}

void TestProcessHttpClient::closingTheWindowDuringAnAskEndsItsHelper()
{
    // Not ready at start, then silent: the start leaves the box empty, and
    // the ask made 2 s later waits on a helper.
    LoopbackHttpServer service(QList<ScriptedReply>{
        ScriptedReply::response(404, "text/plain", "not yet"), ScriptedReply::silence()});
    QVERIFY(service.isListening());
    const std::string url = urlOf(service);
    // The early exchange gets the 404, being the first request. The window takes that answer, and
    // its next ask gets the silence.
    const Early early = ProcessHttpClient::startEarly(Helper, url);
    const SystemServices system;
    QtClipboardWriter clipboard;
    DesktopLinkOpener links;
    auto form = std::make_unique<TForm1>(
        system.forForm(url, [early] { return std::make_unique<ProcessHttpClient>(Helper, early); }),
        clipboard, links);
    QCOMPARE(form->edtIP->text(), QString());
    // QTRY runs the event loop while it waits, which lets the window's own timer start the second
    // ask. The 10 s leave ample room for the 2 s delay on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(service.requests().size(), 2, 10'000);
    // Shows that a helper really is running, without which the check after closing would prove
    // nothing. A running child is not reaped by this call, so the window can still collect it.
    QVERIFY(hasChildLeft());

    QElapsedTimer closing;
    closing.start();
    // The destructor has to end the waiting exchange and reap its helper before it returns,
    // because both are checked right after it.
    form.reset();
    const qint64 elapsed = closing.elapsed();
    QVERIFY2(Ends::early().holds(elapsed), qPrintable(Ends::early().describe(elapsed)));
    QVERIFY(!hasChildLeft());
}

// Every promise of an HTTP client holds through the helper as it does in
// the helper: the same text, ended within the same bounds.
void TestProcessHttpClient::hostileServices_data()
{
    addHostileRows();
}

void TestProcessHttpClient::hostileServices()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, expected);
    QFETCH(EndWindow, ends);

    LoopbackHttpServer server(reply);
    QVERIFY(server.isListening());

    QElapsedTimer clock;
    clock.start();
    // Made after the clock has started, so the time to start the helper counts against the same
    // bounds as a lookup without one.
    ProcessHttpClient client(Helper);
    const QString answer = lookUpThrough(client, server.url().toStdString());
    const qint64 elapsed = clock.elapsed();

    QVERIFY2(ends.holds(elapsed), qPrintable(ends.describe(elapsed)));
    QVERIFY(answer == expected);
    // A failed exchange is not tried again, neither by the helper nor by this process in its
    // place.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(!hasChildLeft());
}

// A helper is a program like any other: whatever it does, the answer is
// one it wrote whole, or none, by the time limit, and no process is left.
void TestProcessHttpClient::misbehavingHelper_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("arrives");
    QTest::addColumn<EndWindow>("ends");

    const HttpAnswer written{true, 200, "application/json", AddressAnswer.toStdString()};
    // The frame stands in single quotes and goes through %s, so the shell passes its line break,
    // double quotes and braces on unchanged. This row shows that a script can stand in for the
    // helper, which gives the failing rows their meaning.
    QTest::newRow("writes a frame")
        << "printf '%s' '" + QByteArray::fromStdString(LookupFrame::write(written)) + "'" << true
        << Ends::early();
    QTest::newRow("writes nothing") << QByteArray("exit 0") << false << Ends::early();
    QTest::newRow("writes something else")
        << QByteArray("echo 198.51.100.23") << false << Ends::early();
    // The header announces a body of 100 bytes and one follows. The end of the output must not
    // pass for the end of the body.
    QTest::newRow("cut short") << QByteArray("printf 'shop-helper-lookup 1 1 200 0 100\\n{'")
                               << false << Ends::early();
    // The output never ends, yet the client must stop early: it may neither gather bytes without
    // bound nor read on until the time limit. With exec, cat takes over the shell's process, so
    // ending the helper ends the writer too.
    QTest::newRow("writes without end")
        << QByteArray("exec cat /dev/zero") << false << Ends::early();
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << false << Ends::early();
    // With exec the sleeper is the helper's own process. As a child of the shell it could outlive
    // a killed helper and keep the pipe open.
    QTest::newRow("never answers")
        << QByteArray("exec sleep 60") << false << Ends::atExchangeLimit();
    // A whole frame is not enough by itself. The answer counts only once the output has ended,
    // since more bytes could still follow and make the frame invalid, so this ends at the limit
    // with nothing.
    QTest::newRow("answers, then stays with the pipe open")
        << "printf '%s' '" + QByteArray::fromStdString(LookupFrame::write(written))
               + "'; exec sleep 60"
        << false << Ends::atExchangeLimit();
}

void TestProcessHttpClient::misbehavingHelper()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, arrives);
    QFETCH(EndWindow, ends);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("helper"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script + "\n");
    // Closing writes out what is buffered, and Linux refuses to run a file that is still open for
    // writing (ETXTBSY).
    file.close();
    // A file made by QFile is not executable, and without this the helper could not be started at
    // all.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QElapsedTimer clock;
    clock.start();
    // The scripts ignore their arguments, so no service has to listen at this address.
    const HttpAnswer answer = ProcessHttpClient(path.toStdString()).get("http://127.0.0.1:9/json");
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(answer.arrived, arrives);
    // Without an arrived answer the other fields must be empty as well, so that no part of a
    // broken frame reaches the caller.
    if (arrives)
        QCOMPARE(QByteArray::fromStdString(answer.body), AddressAnswer);
    else
        QVERIFY(answer.body.empty() && answer.contentType.empty());
    QVERIFY2(ends.holds(elapsed), qPrintable(ends.describe(elapsed)));
    QVERIFY(!hasChildLeft());
}

void TestProcessHttpClient::missingHelperLeavesTheExchangeToThisProcess()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());
    const std::string nowhere = "/nonexistent/shop-helper-lookup";
    // A helper that cannot be started gives a null exchange and asks nothing itself: the single
    // request counted at the end belongs to the get() below.
    QVERIFY(!ProcessHttpClient::startEarly(nowhere, urlOf(service)));

    const HttpAnswer answer = ProcessHttpClient(nowhere).get(urlOf(service));
    QVERIFY(answer.arrived);
    QCOMPARE(QByteArray::fromStdString(answer.body), AddressAnswer);
    QCOMPARE(service.requests().size(), 1);
}

void TestProcessHttpClient::frameRoundTrip_data()
{
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("an address") << true << 200 << QByteArray("application/json") << AddressAnswer;
    QTest::newRow("nothing arrived") << false << 0 << QByteArray() << QByteArray();
    QTest::newRow("a redirect, no body") << true << 302 << QByteArray("text/html") << QByteArray();
    // The line break in the content type means the fields must be cut by the sizes in the header,
    // not by searching for separators. The body's length is passed because it holds a NUL, at
    // which a plain C string would end after three bytes.
    QTest::newRow("bytes of every kind") << true << 200 << QByteArray("text/plain; charset=\"x\"\n")
                                         << QByteArray("a\nb\0c\r\n\xff shop-helper-lookup 1 ", 27);
    // Exactly at the limit is still accepted. The refused frames include one a single byte larger,
    // so the two rows pin the boundary from both sides.
    QTest::newRow("the largest body")
        << true << 200 << QByteArray("text/plain") << QByteArray(LookupLimits::Body, 'x');
}

void TestProcessHttpClient::frameRoundTrip()
{
    QFETCH(bool, arrived);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);

    const HttpAnswer sent{arrived, status, contentType.toStdString(), body.toStdString()};
    const std::optional<HttpAnswer> read = LookupFrame::read(LookupFrame::write(sent));
    QVERIFY(read);
    QCOMPARE(read->arrived, arrived);
    QCOMPARE(read->status, long(status));
    QCOMPARE(QByteArray::fromStdString(read->contentType), contentType);
    QVERIFY(QByteArray::fromStdString(read->body) == body);
}

void TestProcessHttpClient::frameRefused_data()
{
    QTest::addColumn<QByteArray>("frame");

    const QByteArray whole =
        QByteArray::fromStdString(LookupFrame::write({true, 200, "text/plain", "1.2.3.4"}));
    QTest::newRow("empty") << QByteArray();
    // Six body bytes where the header says seven; the next row has eight. The sizes must match the
    // frame's length exactly.
    QTest::newRow("cut in the body") << whole.chopped(1);
    QTest::newRow("bytes after the body") << whole + "5";
    // Searching for " 1 " finds the version number, and two characters further on the rest begins
    // with the space after it. The result is "other-program 1 1 200 10 7" and the same contents,
    // so the name alone is wrong.
    QTest::newRow("another program's") << "other-program 1" + whole.mid(whole.indexOf(" 1 ") + 2);
    QTest::newRow("no end of line") << QByteArray("shop-helper-lookup 1 1 200 10 7");
    QTest::newRow("arrived neither 0 nor 1") << QByteArray("shop-helper-lookup 1 2 200 0 0\n");
    QTest::newRow("negative status") << QByteArray("shop-helper-lookup 1 1 -200 0 0\n");
    QTest::newRow("a size with a sign") << QByteArray("shop-helper-lookup 1 1 200 +0 0\n");
    // Twenty nines are more than the largest 64-bit number, 18446744073709551615. A reader that
    // let the value wrap round would go on with some smaller size.
    QTest::newRow("a size past 64 bits")
        << QByteArray("shop-helper-lookup 1 1 200 0 99999999999999999999\n");
    // The body really has the announced length, so the frame is consistent and only the limit can
    // refuse it.
    QTest::newRow("a body over the limit")
        << "shop-helper-lookup 1 1 200 0 " + QByteArray::number(qulonglong(LookupLimits::Body) + 1)
               + "\n" + QByteArray(LookupLimits::Body + 1, 'x');
    QTest::newRow("two spaces") << QByteArray("shop-helper-lookup 1 1  200 0 0\n");
}

void TestProcessHttpClient::frameRefused()
{
    QFETCH(QByteArray, frame);
    // The size is passed along with the pointer, so the view covers the whole frame whatever bytes
    // it holds.
    QVERIFY(!LookupFrame::read(std::string_view(frame.constData(), size_t(frame.size()))));
}

// The window and the clipboard need a full GUI application, which the guiless main would not
// create.
QTEST_MAIN(TestProcessHttpClient)
#include "tst_processhttpclient.moc"
