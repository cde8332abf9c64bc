// The lookup's exchange with the service: what goes on the wire, and how
// connections, framing and sizes end, and when. How an answer that arrived
// reads is tst_answercases's table.
#include "closedloopbackport.h"
#include "environmentvariableguard.h"
#include "fullbackloglistener.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"
#include "recordedrequest.h"
#include "scriptedreply.h"
#include "systemlookup.h"

#include <QElapsedTimer>
#include <QTest>

#include <curl/curl.h>

#include <memory>

namespace {

const QString Address = QStringLiteral("203.0.113.7");

ScriptedReply utf8Json(const QByteArray &body)
{
    return ScriptedReply::response(200, "application/json; charset=utf-8", body);
}

QList<QByteArray> headerValues(const RecordedRequest &request, const QByteArray &name)
{
    QList<QByteArray> values;
    for (const std::string &value : request.headerValues(name.toStdString()))
        values.append(QByteArray::fromStdString(value));
    return values;
}

// Rows for the usual case: the client sends exactly one request.
void addAnswer(const char *name, const ScriptedReply &reply, const QString &expected,
               const EndWindow &ends = Ends::early())
{
    QTest::newRow(name) << reply << expected << 1 << ends;
}

// Where a service the lookup cannot reach is.
enum class Unreachable {
    RefusedPort, // nothing listens on the port: refused at once
    FullBacklog, // a listener that never takes the connection
    OnlyOnIPv6,  // the name leads to ::1 as well, and only there is a service
};

struct EasyHandleDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

// Whether a client free to take either family reaches a service on ::1
// alone by the name localhost. The name must lead to both 127.0.0.1 and
// ::1 for an IPv4-only client to be told apart: /etc/hosts may give only
// 127.0.0.1, while libcurl since 7.78 gives both itself.
bool localhostReachesIPv6Loopback(quint16 port)
{
    const std::unique_ptr<CURL, EasyHandleDeleter> handle(curl_easy_init());
    if (!handle)
        return false;
    const QByteArray url = "http://localhost:" + QByteArray::number(port) + "/";
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(handle.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_PROXY, "");
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT_MS, 2000L);
    if (curl_easy_perform(handle.get()) != CURLE_OK)
        return false;
    const char *address = nullptr;
    return curl_easy_getinfo(handle.get(), CURLINFO_PRIMARY_IP, &address) == CURLE_OK && address
           && QByteArrayView(address) == "::1";
}

// {"ip":"203.0.113.7"} followed by blanks up to the given size.
QByteArray paddedAddressObject(qsizetype size)
{
    QByteArray body = R"({"ip":"203.0.113.7"})";
    body.append(size - body.size(), ' ');
    return body;
}

// What the service receives from one lookup while the environment offers a
// proxy, which the program must not take: it reads no environment.
struct WireCapture
{
    QString answer;
    quint16 servicePort = 0;
    QList<RecordedRequest> atService;
    QList<RecordedRequest> atProxy;
};

WireCapture captureLookup()
{
    LoopbackHttpServer service(utf8Json(R"({"ip":"203.0.113.7"})"));
    LoopbackHttpServer proxy(
        ScriptedReply::response(200, "application/json", R"({"ip":"198.51.100.99"})"));
    const QByteArray proxyUrl = proxy.url(u"").toLatin1();
    const EnvironmentVariableGuard httpProxy("http_proxy", proxyUrl);
    const EnvironmentVariableGuard httpProxyInCapitals("HTTP_PROXY", proxyUrl);
    const EnvironmentVariableGuard allProxy("all_proxy", proxyUrl);
    const EnvironmentVariableGuard allProxyInCapitals("ALL_PROXY", proxyUrl);
    const EnvironmentVariableGuard noProxy("no_proxy", std::nullopt);
    const EnvironmentVariableGuard noProxyInCapitals("NO_PROXY", std::nullopt);

    WireCapture capture;
    capture.answer = lookUpWithSystemServices(service.url());
    capture.servicePort = service.port();
    capture.atService = service.requests();
    capture.atProxy = proxy.requests();
    return capture;
}

} // namespace

Q_DECLARE_METATYPE(Unreachable)

class TestPublicAddress : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void unreachableServiceGivesTheEmptyText_data();
    void unreachableServiceGivesTheEmptyText();
    void requestLineAndHost();
    void requestHeaders_data();
    void requestHeaders();
    void proxyFromEnvironmentIsIgnored();
};

void TestPublicAddress::answers_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("requestsSeen");
    QTest::addColumn<EndWindow>("ends");

    // One request, no more: a redirect is an answer of its own.
    addAnswer("redirect is not followed",
              ScriptedReply::response(301, "text/html", "<a href=\"/elsewhere\">moved</a>",
                                      "Location: /elsewhere\r\n"),
              QString());
    addAnswer("accepts and never answers", ScriptedReply::silence(), QString(),
              Ends::atExchangeLimit());
    addAnswer("closes without answering", ScriptedReply(), QString());
    addAnswer("connection ends inside the body",
              ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"ip\":\"203."),
              QString());
    addAnswer("HTTP/1.0 answer",
              ScriptedReply::raw("HTTP/1.0 200 OK\r\n\r\n{\"ip\":\"203.0.113.7\"}"), Address);
    addAnswer("chunked body",
              ScriptedReply::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                 "6\r\n{\"ip\":\r\n"
                                 "e\r\n\"203.0.113.7\"}\r\n"
                                 "0\r\n\r\n"),
              Address);
    // The body limit, from both sides.
    addAnswer("body of exactly 1 MiB", utf8Json(paddedAddressObject(Promised::BodyBytes)), Address,
              Ends::beforeExchangeLimit());
    addAnswer("body over 1 MiB with its length declared",
              utf8Json(paddedAddressObject(Promised::BodyBytes + 1)), QString());
    addAnswer("body over 1 MiB without a declared length",
              ScriptedReply::raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"
                                 + paddedAddressObject(Promised::BodyBytes + 1)),
              QString());
    // Nothing asked for compression, so nothing may undo it: the bytes
    // are shown as they came.
    const QByteArray gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\xca\x2c\x50\xb2\x52"
                             "\x32\x32\x30\xd6\x33\xd0\x33\x34\x34\xd6\x33\x57\xaa\x05\x00\xe3\x13"
                             "\xb5\x52\x14\x00\x00\x00",
                             40);
    addAnswer(
        "gzip body nobody asked for",
        ScriptedReply::response(200, "application/json", gzipped, "Content-Encoding: gzip\r\n"),
        QString::fromLatin1(gzipped));
}

void TestPublicAddress::answers()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, expected);
    QFETCH(int, requestsSeen);
    QFETCH(EndWindow, ends);

    LoopbackHttpServer server(reply);
    QVERIFY(server.isListening());

    QElapsedTimer clock;
    clock.start();
    const QString answer = lookUpWithSystemServices(server.url());
    const qint64 elapsed = clock.elapsed();

    // Whatever the service does, the lookup ends, and when it should: the
    // window waits for it.
    QVERIFY2(ends.holds(elapsed), qPrintable(ends.describe(elapsed)));
    QCOMPARE(answer, expected);
    QCOMPARE(server.requests().size(), requestsSeen);
}

void TestPublicAddress::unreachableServiceGivesTheEmptyText_data()
{
    QTest::addColumn<Unreachable>("where");
    QTest::addColumn<EndWindow>("ends");

    QTest::newRow("port refused on 127.0.0.1") << Unreachable::RefusedPort << Ends::early();
    // The connect limit, not the exchange's, ends this one.
    QTest::newRow("backlog full: the connection is never made")
        << Unreachable::FullBacklog << Ends::atConnectLimit();
    // IPv4 only: the address 127.0.0.1 refuses at once, and ::1, where the
    // service would answer, is never tried.
    QTest::newRow("localhost with the service on ::1 only")
        << Unreachable::OnlyOnIPv6 << Ends::early();
}

void TestPublicAddress::unreachableServiceGivesTheEmptyText()
{
    QFETCH(Unreachable, where);
    QFETCH(EndWindow, ends);

    std::unique_ptr<FullBacklogListener> backlog;
    std::unique_ptr<LoopbackHttpServer> service;
    QString url;
    switch (where) {
    case Unreachable::RefusedPort:
        url = QStringLiteral("http://127.0.0.1:%1/json").arg(closedLoopbackPort());
        break;
    case Unreachable::FullBacklog:
        backlog = std::make_unique<FullBacklogListener>();
        QVERIFY2(backlog->port() != 0, "the listener's backlog could not be filled");
        url = QString::fromStdString(backlog->url());
        break;
    case Unreachable::OnlyOnIPv6:
        service = std::make_unique<LoopbackHttpServer>(utf8Json(R"({"ip":"2001:db8::7"})"),
                                                       LoopbackHttpServer::Family::IPv6);
        if (!service->isListening())
            QSKIP("this system offers no ::1 to listen on");
        if (!localhostReachesIPv6Loopback(service->port()))
            QSKIP("the name localhost does not lead to ::1 here (/etc/hosts gives only "
                  "127.0.0.1, and this libcurl does not add ::1 itself), so IPv4-only "
                  "cannot be told apart");
        url = QStringLiteral("http://localhost:%1/json").arg(service->port());
        break;
    }

    QElapsedTimer clock;
    clock.start();
    const QString answer = lookUpWithSystemServices(url);
    const qint64 elapsed = clock.elapsed();

    QVERIFY2(ends.holds(elapsed), qPrintable(ends.describe(elapsed)));
    QCOMPARE(answer, QString());
    if (service)
        QCOMPARE(service->requests().size(), 0);
}

void TestPublicAddress::requestLineAndHost()
{
    const WireCapture capture = captureLookup();
    QCOMPARE(capture.atService.size(), 1);
    const RecordedRequest &request = capture.atService.front();
    QCOMPARE(QByteArray::fromStdString(request.requestLine()), QByteArray("GET /json HTTP/1.1"));
    QCOMPARE(headerValues(request, "Host"),
             QList<QByteArray>{"127.0.0.1:" + QByteArray::number(capture.servicePort)});
}

void TestPublicAddress::requestHeaders_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QList<QByteArray>>("values");

    using Values = QList<QByteArray>;
    QTest::newRow("Accept") << QByteArray(
        "Accept") << Values{"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"};
    QTest::newRow("User-Agent") << QByteArray("User-Agent")
                                << Values{"Mozilla/3.0 (compatible; Indy Library)"};
    // Offering compression would change the bytes a service sends back.
    QTest::newRow("no Accept-Encoding") << QByteArray("Accept-Encoding") << Values{};
    QTest::newRow("no Proxy-Connection") << QByteArray("Proxy-Connection") << Values{};
    QTest::newRow("no Proxy-Authorization") << QByteArray("Proxy-Authorization") << Values{};
    QTest::newRow("no Authorization") << QByteArray("Authorization") << Values{};
    QTest::newRow("no Cookie") << QByteArray("Cookie") << Values{};
    QTest::newRow("no Content-Length") << QByteArray("Content-Length") << Values{};
    QTest::newRow("no Transfer-Encoding") << QByteArray("Transfer-Encoding") << Values{};
}

void TestPublicAddress::requestHeaders()
{
    QFETCH(QByteArray, name);
    QFETCH(QList<QByteArray>, values);

    const WireCapture capture = captureLookup();
    QCOMPARE(capture.atService.size(), 1);
    QCOMPARE(headerValues(capture.atService.front(), name), values);
}

void TestPublicAddress::proxyFromEnvironmentIsIgnored()
{
    const WireCapture capture = captureLookup();
    QCOMPARE(capture.answer, Address);
    QCOMPARE(capture.atProxy.size(), 0);
    QCOMPARE(capture.atService.size(), 1);
}

QTEST_GUILESS_MAIN(TestPublicAddress)
#include "tst_publicaddress.moc"
