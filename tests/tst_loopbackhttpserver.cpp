#include "loopbackhttpserver.h"

#include <QElapsedTimer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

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
        m_connected = m_fd >= 0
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

private:
    int m_fd;
    bool m_connected = false;
};

} // namespace

class TestLoopbackHttpServer : public QObject
{
    Q_OBJECT

private slots:
    void stopsWithAnIdleClient_data();
    void stopsWithAnIdleClient();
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
    QTest::newRow("client does not read a large body")
        << ScriptedReply::response(200, "application/octet-stream", QByteArray(64 * 1024 * 1024, 'x'))
        << true;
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

QTEST_GUILESS_MAIN(TestLoopbackHttpServer)
#include "tst_loopbackhttpserver.moc"
