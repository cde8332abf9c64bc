// The address lookup against services that misbehave, on purpose or not:
// plain HTTP lets anyone on the path answer in the service's place. Whatever
// comes back, the lookup ends when it should (at its time limit when the
// service stalls, at once when a bound is passed, never before a slow but
// valid answer is in), keeps no more than its body limit, and gives a text.
// (Answers that arrive whole but are built to break the reading are in
// cases/answercases.h.)
#include "heldcurllibrary.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"
#include "residentmemorymeter.h"
#include "scriptedreply.h"
#include "systemlookup.h"

#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString Address = QStringLiteral("203.0.113.7");

// A status line and headers that leave the body's end to the closing of the
// connection.
QByteArray headUntilClose(const QByteArray &contentType = "text/plain")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nConnection: close\r\n\r\n";
}

QByteArray headWithLength(qint64 length, const QByteArray &contentType = "application/json")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType
           + "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

const QByteArray ChunkedHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                               "Transfer-Encoding: chunked\r\n\r\n";

ScriptedReply rawThen(const QByteArray &bytes, ScriptedReply::Step step)
{
    ScriptedReply reply = ScriptedReply::raw(bytes);
    reply.then(std::move(step));
    return reply;
}

// Header lines of about `size` bytes in all, each an ordinary length.
QByteArray manyHeaderLines(qsizetype size)
{
    QByteArray lines;
    for (int i = 0; lines.size() < size; ++i)
        lines += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(80, 'f') + "\r\n";
    return lines;
}

void addRow(const char *name, const ScriptedReply &reply, const QString &expected,
            const EndWindow &ends = Ends::early())
{
    QTest::newRow(name) << reply << expected << ends;
}

} // namespace

class TestHostileService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookupEndsBoundedWithAText_data();
    void lookupEndsBoundedWithAText();

private:
    HeldCurlLibrary m_curl;
};

void TestHostileService::initTestCase()
{
    QVERIFY2(m_curl.isHeld(), "libcurl could not be loaded");
}

void TestHostileService::lookupEndsBoundedWithAText_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<EndWindow>("ends");

    // Slowness: each ends at the time limit of the whole exchange, which is
    // a failure, however much has arrived by then.
    addRow("accepts and never sends a byte", ScriptedReply::silence(), QString(),
           Ends::atExchangeLimit());
    addRow("headers, then one body byte every 100 ms without end",
           rawThen(headUntilClose(), ScriptedReply::Trickle{"203.0.113.7 ", 100ms}), QString(),
           Ends::atExchangeLimit());
    addRow("status line, then one header byte every 100 ms without end",
           rawThen("HTTP/1.1 200 OK\r\n", ScriptedReply::Trickle{"X-Slow: yes\r\n", 100ms}),
           QString(), Ends::atExchangeLimit());
    addRow("Content-Length larger than the body, connection held open",
           rawThen(headWithLength(100) + R"({"ip":"203.0.113.7"})", ScriptedReply::Hold{}),
           QString(), Ends::atExchangeLimit());
    // Slow but within the limit: the answer is read, not cut short.
    const QByteArray addressObject = R"({"ip":"203.0.113.7"})";
    addRow("headers and body after 2.5 s",
           ScriptedReply()
               .then(ScriptedReply::Pause{2500ms})
               .then(ScriptedReply::Send{headWithLength(addressObject.size()) + addressObject}),
           Address, Ends::after(2500));
    addRow(
        "headers at once, body trickled over 4 s",
        ScriptedReply::raw(headWithLength(addressObject.size())).thenDripped(addressObject, 200ms),
        Address, Ends::after(4000));

    // Size: a limit ends each early, as a failure; a declared length past
    // the body limit is refused before the body is read.
    addRow("endless body at full speed with no length",
           rawThen(headUntilClose(), ScriptedReply::Flood{"203.0.113.7 "}), QString());
    addRow("endless chunked body at full speed",
           rawThen(ChunkedHead, ScriptedReply::Flood{"c\r\n203.0.113.7 \r\n"}), QString());
    addRow("endless header lines at full speed",
           rawThen("HTTP/1.1 200 OK\r\n",
                   ScriptedReply::Flood{"X-Filler: " + QByteArray(80, 'f') + "\r\n"}),
           QString());
    addRow("endless interim 100 Continue answers",
           rawThen({}, ScriptedReply::Flood{"HTTP/1.1 100 Continue\r\n\r\n"}), QString());
    addRow("Content-Length of 10 GiB",
           rawThen(headWithLength(10LL * 1024 * 1024 * 1024), ScriptedReply::Flood{" "}),
           QString());
    // Many header lines are no fault; the answer after them is read. Past
    // libcurl's own bounds (one header line of 100 KiB, 300 KiB of headers
    // in all) the answer is refused, which keeps endless headers from
    // filling memory too.
    addRow("100 KiB of header lines before the answer",
           ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})",
                                   manyHeaderLines(100 * 1024)),
           Address);
    addRow("one header line over 100 KiB",
           ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})",
                                   "X-Long: " + QByteArray(100 * 1024, 'f') + "\r\n"),
           QString());
    addRow("over 300 KiB of header lines",
           ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})",
                                   manyHeaderLines(300 * 1024)),
           QString());

    // Lengths that lie, and connections that end too soon.
    addRow("Content-Length larger than the body, then closed",
           ScriptedReply::raw(headWithLength(100) + R"({"ip":"203.0.113.7"})"), QString());
    // The message ends where its length says; what follows is not the answer.
    addRow("Content-Length smaller than the body",
           ScriptedReply::raw(headWithLength(20) + R"({"ip":"203.0.113.7"}{"ip":"198.51.100.1"})"),
           Address);
    addRow("Content-Length that is not a number",
           ScriptedReply::raw(
               "HTTP/1.1 200 OK\r\nContent-Length: twenty\r\n\r\n{\"ip\":\"203.0.113.7\"}"),
           QString());
    addRow("negative Content-Length",
           ScriptedReply::raw(
               "HTTP/1.1 200 OK\r\nContent-Length: -20\r\n\r\n{\"ip\":\"203.0.113.7\"}"),
           QString());
    // libcurl took the last of the two and so showed a cut body: an answer
    // without a trustworthy end must be dropped.
    addRow("two Content-Length headers that disagree",
           ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 20\r\nContent-Length: 10\r\n\r\n"
                              "{\"ip\":\"203.0.113.7\"}"),
           QString());
    addRow("two Content-Length headers that agree",
           ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 20\r\ncontent-length:20 \r\n\r\n"
                              "{\"ip\":\"203.0.113.7\"}"),
           Address);
    addRow(
        "Content-Length of an interim answer differing from the final one",
        ScriptedReply::raw("HTTP/1.1 100 Continue\r\nContent-Length: 5\r\n\r\n"
                           "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n{\"ip\":\"203.0.113.7\"}"),
        Address);
    // The chunks frame the body and the length is ignored, as HTTP/1.1 says.
    addRow("chunked with a Content-Length as well",
           ScriptedReply::raw(
               "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n"
               "14\r\n{\"ip\":\"203.0.113.7\"}\r\n0\r\n\r\n"),
           Address);
    addRow("Content-Length cutting the object short",
           ScriptedReply::raw(headWithLength(10) + R"({"ip":"203.0.113.7"})"),
           QStringLiteral(R"({"ip":"203)"));
    addRow("reset in the middle of the body",
           rawThen(headWithLength(40) + R"({"ip":"203.0.)", ScriptedReply::Reset{}), QString());
    addRow("reset in the middle of an endless body",
           rawThen(headUntilClose() + QByteArray(64 * 1024, ' '), ScriptedReply::Reset{}),
           QString());
    // An answer without a body is a success whose whole body is empty.
    addRow("headers, then closed without a body",
           ScriptedReply::raw(headUntilClose("application/json")), QString());
    addRow("closed in the middle of the headers",
           ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Type: applic"), QString());

    // Framing that is not HTTP/1.1.
    addRow("chunk size that is not hexadecimal",
           ScriptedReply::raw(ChunkedHead + "zz\r\n{\"ip\":\"203.0.113.7\"}\r\n0\r\n\r\n"),
           QString());
    addRow("chunk size past 64 bits",
           ScriptedReply::raw(ChunkedHead + "1" + QByteArray(20, '0')
                              + "\r\n{\"ip\":\"203.0.113.7\"}\r\n0\r\n\r\n"),
           QString());
    addRow("chunk longer than its size",
           ScriptedReply::raw(ChunkedHead + "4\r\n{\"ip\":\"203.0.113.7\"}\r\n0\r\n\r\n"),
           QString());
    addRow("chunked body closed before its last chunk",
           ScriptedReply::raw(ChunkedHead + "14\r\n{\"ip\":\"203.0.113.7\"}\r\n"), QString());
    // An HTTP/0.9-style answer, a body without a status line, has no
    // status to succeed with: the exchange failed.
    addRow("a body without a status line", ScriptedReply::raw(R"({"ip":"203.0.113.7"})"),
           QString());
    // libcurl reads this status line as it reads an HTTP/1.1 one. Refusing
    // it would protect nothing: the same peer can as well write HTTP/1.1.
    addRow(
        "a status line claiming HTTP/2",
        ScriptedReply::raw("HTTP/2 200 OK\r\nContent-Length: 20\r\n\r\n{\"ip\":\"203.0.113.7\"}"),
        Address);
    addRow("bytes that are not HTTP at all",
           ScriptedReply::raw("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n"), QString());
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    addRow("every byte value instead of an answer", ScriptedReply::raw(everyByte.repeated(16)),
           QString());
    addRow("status of four digits",
           ScriptedReply::raw(
               "HTTP/1.1 2000 OK\r\nContent-Length: 20\r\n\r\n{\"ip\":\"203.0.113.7\"}"),
           QString());

    // Bodies that are not what they say they are.
    // Nothing asked for compression, so nothing may undo it: the bytes are
    // shown as they came.
    const QByteArray gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\xca\x2c\x50\xb2\x52"
                             "\x32\x32\x30\xd6\x33\xd0\x33\x34\x34\xd6\x33\x57\xaa\x05\x00\xe3\x13"
                             "\xb5\x52\x14\x00\x00\x00",
                             40);
    addRow("gzip body with a Content-Encoding nobody asked for",
           ScriptedReply::response(200, "application/json", gzipped,
                                   "Content-Encoding: gzip\r\nVary: Accept-Encoding\r\n"),
           QString::fromLatin1(gzipped));
}

void TestHostileService::lookupEndsBoundedWithAText()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, expected);
    QFETCH(EndWindow, ends);

    LoopbackHttpServer server(reply);
    QVERIFY(server.isListening());

    const ResidentMemoryMeter memory;
    QElapsedTimer clock;
    clock.start();
    const QString answer = lookUpWithSystemServices(server.url());
    const qint64 elapsed = clock.elapsed();
    const std::optional<qint64> memoryRise = memory.peakRiseBytes();

    QVERIFY2(ends.holds(elapsed), qPrintable(ends.describe(elapsed)));
    QVERIFY2(memoryRise, "the kernel offers no resettable peak of resident memory");
    QVERIFY2(*memoryRise < Promised::MemoryRiseBytes,
             qPrintable(QStringLiteral("resident memory rose by %1 KiB").arg(*memoryRise / 1024)));
    if (answer.size() > 200 || expected.size() > 200) {
        // QCOMPARE would print both texts whole.
        QCOMPARE(answer.size(), expected.size());
        QVERIFY(answer == expected);
    } else {
        QCOMPARE(answer, expected);
    }
    QCOMPARE(server.requests().size(), 1);
}

QTEST_GUILESS_MAIN(TestHostileService)
#include "tst_hostileservice.moc"
