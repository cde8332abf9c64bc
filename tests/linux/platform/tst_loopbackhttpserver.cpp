#include "loopbackhttpserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Shutting down must not wait for clients; this only proves it ends.
constexpr qint64 LongestShutdownMs = 5000;

// A client that connects, maybe sends a request head, and then neither
// reads nor closes until it is destroyed.
class IdleClient
{
public:
    explicit IdleClient(quint16 port)
        : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        m_connected =
            m_fd >= 0
            && ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~IdleClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    IdleClient(const IdleClient &) = delete;
    IdleClient &operator=(const IdleClient &) = delete;

    bool isConnected() const { return m_connected; }
    bool send(const QByteArray &bytes) const
    {
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }

    // Reads until `count` bytes have arrived, the server closes or resets
    // the connection, or nothing arrives for a few seconds. The error is
    // the errno of a failed read, 0 otherwise.
    QByteArray read(qsizetype count, int *error = nullptr) const
    {
        QByteArray bytes;
        if (error)
            *error = 0;
        char buffer[64 * 1024];
        while (bytes.size() < count) {
            pollfd readable = {m_fd, POLLIN, 0};
            if (::poll(&readable, 1, 5000) <= 0)
                break;
            const qsizetype wanted = qMin<qsizetype>(sizeof buffer, count - bytes.size());
            const ssize_t got = ::recv(m_fd, buffer, size_t(wanted), 0);
            if (got < 0 && error)
                *error = errno;
            if (got <= 0)
                break;
            bytes.append(buffer, got);
        }
        return bytes;
    }

private:
    int m_fd;
    bool m_connected = false;
};

// The process's address space in KiB (VmSize), or -1: each thread's stack
// is in it until the thread is joined.
qint64 addressSpaceKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

const QByteArray Request = "GET /json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

} // namespace

class TestLoopbackHttpServer : public QObject
{
    Q_OBJECT

private slots:
    void stopsWithAnIdleClient_data();
    void stopsWithAnIdleClient();
    void trickleRepeatsItsBytesWithPauses();
    void aPauseKeepsTheRepliesTimelinePastASlowWrite();
    void floodRepeatsItsBytesUnbroken();
    void resetEndsTheConnectionWithoutAnOrderlyClose();
    void requestsTakeTheRepliesInTurnThenTheLast();
    void takesItsPortAgainAtOnce();
    void manyConnectionsLeaveNoThreadsBehind();
};

void TestLoopbackHttpServer::stopsWithAnIdleClient_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<bool>("sendsRequest");

    const QByteArray json = "{\"ip\":\"203.0.113.7\"}";
    QTest::newRow("client sends nothing")
        << ScriptedReply::response(200, "application/json", json) << false;
    QTest::newRow("server holds the connection silent") << ScriptedReply::silence() << true;
    QTest::newRow("answered, client keeps the connection open")
        << ScriptedReply::response(200, "application/json", json) << true;
    // Far more than the socket buffers take: the server is stuck sending.
    QTest::newRow("client does not read a large body") << ScriptedReply::response(
        200, "application/octet-stream", QByteArray(64 * 1024 * 1024, 'x'))
                                                       << true;
    QTest::newRow("server trickles bytes")
        << ScriptedReply().then(ScriptedReply::Trickle{"x", 1000ms}) << true;
    QTest::newRow("server floods a client that does not read")
        << ScriptedReply().then(ScriptedReply::Flood{"x"}) << true;
}

void TestLoopbackHttpServer::stopsWithAnIdleClient()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(bool, sendsRequest);

    std::optional<LoopbackHttpServer> server(std::in_place, reply);
    QVERIFY(server->isListening());
    IdleClient client(server->port());
    QVERIFY(client.isConnected());
    if (sendsRequest) {
        QVERIFY(client.send("GET /json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        QTRY_COMPARE(server->requests().size(), 1);
    }

    QElapsedTimer clock;
    clock.start();
    server.reset();
    QVERIFY2(clock.elapsed() < LongestShutdownMs,
             qPrintable(QStringLiteral("took %1 ms").arg(clock.elapsed())));
}

void TestLoopbackHttpServer::trickleRepeatsItsBytesWithPauses()
{
    LoopbackHttpServer server(ScriptedReply::raw("head ").then(ScriptedReply::Trickle{"ab", 20ms}));
    QVERIFY(server.isListening());
    IdleClient client(server.port());
    QVERIFY(client.send("GET /json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));

    QCOMPARE(client.read(5), QByteArray("head "));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(client.read(5), QByteArray("ababa"));
    // One pause before each byte.
    QVERIFY2(clock.elapsed() >= 4 * 20, qPrintable(QString::number(clock.elapsed())));
}

// The write before the pause lasts as long as the client takes to read it;
// the pause still ends when the script has it end, counted from the
// request, not that long after the write.
void TestLoopbackHttpServer::aPauseKeepsTheRepliesTimelinePastASlowWrite()
{
    constexpr qint64 ReadAfterMs = 1000;
    constexpr qint64 PauseMs = 2000;
    const QByteArray large(32 * 1024 * 1024, 'x'); // more than the sockets hold
    LoopbackHttpServer server(ScriptedReply::raw(large)
                                  .then(ScriptedReply::Pause{std::chrono::milliseconds(PauseMs)})
                                  .then(ScriptedReply::Send{"end"}));
    QVERIFY(server.isListening());
    IdleClient client(server.port());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(client.send("GET /json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));

    QTest::qSleep(int(ReadAfterMs)); // the write waits for the client meanwhile
    QCOMPARE(client.read(large.size()).size(), large.size());
    const qint64 writeEnded = clock.elapsed();
    QCOMPARE(client.read(3), QByteArray("end"));
    const qint64 ended = clock.elapsed();
    // After the pause, and not the pause again after the write: that would
    // end at writeEnded + PauseMs, a second or more after the later of the
    // two. How long reading the large write took on a loaded machine does
    // not count against it.
    const QString times = QStringLiteral("the write ended after %1 ms, the reply after %2 ms")
                              .arg(writeEnded)
                              .arg(ended);
    QVERIFY2(ended >= PauseMs, qPrintable(times));
    QVERIFY2(ended < qMax(PauseMs, writeEnded) + 800, qPrintable(times));
}

void TestLoopbackHttpServer::floodRepeatsItsBytesUnbroken()
{
    const QByteArray pattern = "0123456789abcdefg"; // does not divide the server's buffer
    LoopbackHttpServer server(ScriptedReply::raw("head ").then(ScriptedReply::Flood{pattern}));
    QVERIFY(server.isListening());
    IdleClient client(server.port());
    QVERIFY(client.send("GET /json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));

    constexpr qsizetype Size = 4 * 1024 * 1024;
    const QByteArray received = client.read(Size);
    QCOMPARE(received.size(), Size);
    const QByteArray expected = "head " + pattern.repeated(Size / pattern.size() + 1);
    QVERIFY(received == expected.left(Size));
}

void TestLoopbackHttpServer::resetEndsTheConnectionWithoutAnOrderlyClose()
{
    LoopbackHttpServer server(ScriptedReply::raw("partial")
                                  .then(ScriptedReply::Reset{})
                                  .then(ScriptedReply::Send{"never sent"}));
    QVERIFY(server.isListening());
    IdleClient client(server.port());
    QVERIFY(client.send("GET /json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));

    // The reset may overtake the bytes before it; an orderly close never
    // gives an error.
    int error = 0;
    const QByteArray received = client.read(1024, &error);
    QVERIFY2(received.isEmpty() || received == "partial", received.constData());
    QCOMPARE(error, ECONNRESET);
}

void TestLoopbackHttpServer::requestsTakeTheRepliesInTurnThenTheLast()
{
    LoopbackHttpServer server(
        QList<ScriptedReply>{ScriptedReply::raw("first"), ScriptedReply::raw("second")});
    QVERIFY(server.isListening());
    // A connection that sends nothing, as a probe whether the server
    // listens, is no request and takes no reply.
    {
        const IdleClient probe(server.port());
        QVERIFY(probe.isConnected());
    }
    QByteArrayList received;
    for (int i = 0; i < 3; ++i) {
        IdleClient client(server.port());
        QVERIFY(client.send("GET /json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        received.append(client.read(1024));
    }
    QCOMPARE(received, (QByteArrayList{"first", "second", "second"}));
    QCOMPARE(server.requests().size(), 3);
}

// A server started again at the port of one that has just served, as the
// benchmarks' address service is: the closed connections that still wait
// out TIME_WAIT there do not keep it from listening.
void TestLoopbackHttpServer::takesItsPortAgainAtOnce()
{
    quint16 port = 0;
    {
        const LoopbackHttpServer first(ScriptedReply::raw("first"));
        QVERIFY(first.isListening());
        port = first.port();
        IdleClient client(port);
        QVERIFY(client.send(Request));
        QCOMPARE(client.read(1024), "first");
    }
    const LoopbackHttpServer again(ScriptedReply::raw("again"), LoopbackHttpServer::Family::IPv4,
                                   port);
    QVERIFY(again.isListening());
    QCOMPARE(again.port(), port);
    IdleClient client(port);
    QVERIFY(client.send(Request));
    QCOMPARE(client.read(1024), "again");
}

// Many connections one after the other, as a long benchmark makes: every one
// answered, and the thread of each ended one given back, not kept with its
// stack until the server ends.
void TestLoopbackHttpServer::manyConnectionsLeaveNoThreadsBehind()
{
    constexpr int Connections = 200;
    // Without the joins, the stacks alone would take 2 to 8 MiB each (at
    // least 400 MiB in all). With them, what remains is a few stacks the C
    // library keeps for reuse, and its heap. One heap serves every thread
    // here: otherwise it reserves 64 MiB more for each thread that meets
    // another in its heap, as many as a loaded machine lets overlap (six
    // made 400 MiB), which would hide what this counts.
    mallopt(M_ARENA_MAX, 1);
    constexpr qint64 MostGrowthKiB = 128 * 1024;
    const LoopbackHttpServer server(ScriptedReply::response(200, "application/json", "{}"));
    QVERIFY(server.isListening());
    const qint64 before = addressSpaceKiB();
    QVERIFY(before > 0);
    for (int i = 0; i < Connections; ++i) {
        IdleClient client(server.port());
        QVERIFY(client.send(Request));
        QVERIFY(client.read(1024).endsWith("\r\n\r\n{}"));
    }
    QCOMPARE(server.requests().size(), Connections);
    const qint64 growth = addressSpaceKiB() - before;
    QVERIFY2(growth < MostGrowthKiB, QByteArray::number(growth) + " KiB more");
}

QTEST_GUILESS_MAIN(TestLoopbackHttpServer)
#include "tst_loopbackhttpserver.moc"
