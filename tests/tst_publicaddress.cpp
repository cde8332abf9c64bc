#include "publicaddress.h"

#include "closedloopbackport.h"
#include "defaultlocaleguard.h"
#include "environmentvariableguard.h"
#include "loopbackhttpserver.h"
#include "scriptedreply.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

const QString Address = QStringLiteral("203.0.113.7");

// The exchange gives up after 5 s; the rest absorbs a loaded machine.
constexpr qint64 LongestLookupMs = 5000 + 3000;

ScriptedReply utf8Json(const QByteArray &body)
{
    return ScriptedReply::response(200, "application/json; charset=utf-8", body);
}

ScriptedReply withContentType(const QByteArray &contentType, const QByteArray &body)
{
    return ScriptedReply::response(200, contentType, body);
}

// Rows for the usual case: the service listens, the default number format
// uses a point, and the client sends exactly one request.
void addAnswer(const char *name, const ScriptedReply &reply, const QString &expected)
{
    QTest::newRow(name) << reply << true << QStringLiteral("C") << expected << 1;
}

// The whole body, answered as UTF-8 JSON, is also the expected text.
void addWholeBody(const char *name, const QByteArray &body)
{
    addAnswer(name, utf8Json(body), QString::fromUtf8(body));
}

QByteArray utf16le(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// {"ip":"203.0.113.7"} followed by blanks up to the given size.
QByteArray paddedAddressObject(qsizetype size)
{
    QByteArray body = R"({"ip":"203.0.113.7"})";
    body.append(size - body.size(), ' ');
    return body;
}

QByteArray nested(int depth, const QByteArray &inner)
{
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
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
    capture.answer = GetPublicIP(service.url());
    capture.servicePort = service.port();
    capture.atService = service.requests();
    capture.atProxy = proxy.requests();
    return capture;
}

} // namespace

class TestPublicAddress : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void requestLineAndHost();
    void requestHeaders_data();
    void requestHeaders();
    void proxyFromEnvironmentIsIgnored();
};

void TestPublicAddress::answers_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("requestsSeen");

    // The address and where it is found.
    addAnswer(
        "address beside a Vietnamese member",
        utf8Json(R"({"ip":"203.0.113.7","city":"Hà Nội","org":"Tập đoàn Bưu chính Viễn thông"})"),
        Address);
    addAnswer("address not the first member",
              utf8Json(R"({"city":"Hà Nội","country":"VN","ip":"203.0.113.7"})"), Address);
    addAnswer("first of two ip members wins",
              utf8Json(R"({"ip":"203.0.113.7","ip":"198.51.100.1"})"), Address);
    addWholeBody("only a member named IP", R"({"IP":"203.0.113.7"})");
    addWholeBody("ip only inside a nested object", R"({"geo":{"ip":"203.0.113.7"}})");
    addWholeBody("array", R"(["203.0.113.7"])");
    addWholeBody("string", R"("203.0.113.7")");
    addWholeBody("plain text", "203.0.113.7\n");

    // Status and connection outcomes.
    addAnswer("status 299 is a success",
              ScriptedReply::response(299, "application/json", R"({"ip":"203.0.113.7"})"), Address);
    addAnswer("redirect is not followed",
              ScriptedReply::response(301, "text/html", "<a href=\"/elsewhere\">moved</a>",
                                      "Location: /elsewhere\r\n"),
              QString());
    addAnswer("status 300 is a failure",
              ScriptedReply::response(300, "application/json", R"({"ip":"203.0.113.7"})"),
              QString());
    addAnswer("404 with an ip object",
              ScriptedReply::response(404, "application/json", R"({"ip":"203.0.113.7"})"),
              QString());
    addAnswer("500 with an ip object",
              ScriptedReply::response(500, "application/json", R"({"ip":"203.0.113.7"})"),
              QString());
    addAnswer("204 without a body", ScriptedReply::response(204, {}, {}), QString());
    addAnswer("200 with an empty body", utf8Json({}), QString());
    QTest::newRow("connection refused")
        << ScriptedReply() << false << QStringLiteral("C") << QString() << 0;
    addAnswer("accepts and never answers", ScriptedReply::silence(), QString());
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
    addAnswer("body of exactly 1 MiB", utf8Json(paddedAddressObject(1024 * 1024)), Address);
    addAnswer("body over 1 MiB with its length declared",
              utf8Json(paddedAddressObject(1024 * 1024 + 1)), QString());
    addAnswer("body over 1 MiB without a declared length",
              ScriptedReply::raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"
                                 + paddedAddressObject(1024 * 1024 + 1)),
              QString());

    // Values other than strings.
    addAnswer("number 5", utf8Json(R"({"ip":5})"), QStringLiteral("5"));
    QTest::newRow("number 2.50 where the separator is a point")
        << utf8Json(R"({"ip":2.50})") << true << QStringLiteral("C") << QStringLiteral("2.5") << 1;
    QTest::newRow("number 2.50 where the separator is a comma")
        << utf8Json(R"({"ip":2.50})") << true << QStringLiteral("de_DE") << QStringLiteral("2,5")
        << 1;
    // A twelve-character integer read as a double would still print whole;
    // nineteen digits would not, and must not lose any.
    addAnswer("twelve-character integer", utf8Json(R"({"ip":123456789012})"),
              QStringLiteral("123456789012"));
    addAnswer("nineteen-digit integer", utf8Json(R"({"ip":1234567890123456789})"),
              QStringLiteral("1234567890123456789"));
    // "-0" reaches a SAX handler as the integer 0, without its sign.
    addAnswer("negative zero", utf8Json(R"({"ip":-0})"), QStringLiteral("0"));
    addAnswer("large exponent", utf8Json(R"({"ip":1.5e20})"), QStringLiteral("1.5E20"));
    addWholeBody("integer past 64 bits", R"({"ip":9223372036854775808})");
    addWholeBody("number too large for a double", R"({"ip":1e400})");
    addWholeBody("400-digit integer", "{\"ip\":" + QByteArray(400, '9') + "}");
    // The parser refuses any document holding such a number, though the
    // number is not the address.
    addAnswer("number too large for a double in another member",
              utf8Json(R"({"ip":"203.0.113.7","n":1e400})"), Address);
    addAnswer("object value", utf8Json(R"({"ip":{"v4":"203.0.113.7"}})"), QString());
    addAnswer("array value", utf8Json(R"({"ip":["203.0.113.7"]})"), QString());
    addAnswer("null value", utf8Json(R"({"ip":null})"), QStringLiteral("null"));
    addAnswer("true value", utf8Json(R"({"ip":true})"), QStringLiteral("true"));
    addAnswer("false value", utf8Json(R"({"ip":false})"), QStringLiteral("false"));

    // What may surround the object.
    addAnswer("blanks and a line break after the object",
              utf8Json("{\"ip\":\"203.0.113.7\"} \t\r\n"), Address);
    addWholeBody("text after the object", R"({"ip":"203.0.113.7"} thanks)");
    addWholeBody("a second object after the first", R"({"ip":"203.0.113.7"}{"ip":"1"})");
    // Nesting this deep overflows the stack of a recursive reader.
    addAnswer("member nested 100000 levels deep before ip",
              utf8Json("{\"x\":" + nested(100000, "1") + ",\"ip\":\"203.0.113.7\"}"), Address);
    addWholeBody("100000 levels never closed", QByteArray(100000, '['));

    // Characters and charsets.
    addAnswer("escapes in the address resolved", utf8Json(R"({"ip":"203.0.113.7\/32 \u0041"})"),
              QStringLiteral("203.0.113.7/32 A"));
    addAnswer("escaped non-ASCII kept", utf8Json(R"({"ip":"\u1ebf\u0110"})"), u"ếĐ"_s);
    addAnswer("non-ASCII address letters folded to ASCII", utf8Json(R"({"ip":"ếĐ中"})"),
              QStringLiteral("eD?"));
    // The folding comes before the parsing, so it applies to names as well.
    addAnswer("accented member name read as ip", utf8Json(R"({"íp":"203.0.113.7"})"), Address);
    addAnswer("windows-1258 body with an address",
              withContentType("application/json; charset=windows-1258",
                              "{\"city\":\"H\xE0 N\xF4\xF2i\",\"ip\":\"203.0.113.7\"}"),
              Address);
    // In windows-1258 tone marks are separate combining characters.
    addAnswer("windows-1258 body shown whole",
              withContentType("text/plain; charset=windows-1258",
                              "Vi\xEA\xF2t Nam, \xD0\xE0 N\xE3\xDEng"),
              u"Vi\u00EA\u0323t Nam, \u0110\u00E0 N\u0103\u0303ng"_s);
    addAnswer(
        "UTF-16 with a byte order mark",
        withContentType("application/json; charset=utf-16",
                        "\xFF\xFE" + utf16le(u"{\"city\":\"Hà Nội\",\"ip\":\"203.0.113.7\"}"_s)),
        Address);
    addAnswer("UTF-16LE body shown whole",
              withContentType("text/plain; charset=UTF-16LE", utf16le(u"Xin chào, Hà Nội"_s)),
              u"Xin chào, Hà Nội"_s);
    addAnswer("quoted charset name in capitals",
              withContentType("text/plain; CHARSET=\"UTF-8\"", "Xin chào"), u"Xin chào"_s);
    addAnswer("unknown charset read as Latin-1",
              withContentType("text/plain; charset=x-no-such-charset", "caf\xE9 \xC3\xA0"),
              u"café Ã\u00A0"_s);
    addAnswer("no charset: UTF-8 bytes read as Latin-1",
              withContentType("application/json", "Hà Nội"), QString::fromLatin1("Hà Nội"));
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
    QFETCH(bool, listening);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QFETCH(int, requestsSeen);

    const DefaultLocaleGuard localeGuard{QLocale(locale)};
    LoopbackHttpServer server(reply);
    QVERIFY(server.isListening());
    const QString url = listening
                            ? server.url()
                            : QStringLiteral("http://127.0.0.1:%1/json").arg(closedLoopbackPort());

    QElapsedTimer clock;
    clock.start();
    const QString answer = GetPublicIP(url);
    const qint64 elapsed = clock.elapsed();

    // Whatever the service does, the lookup ends: the window waits for it.
    QVERIFY2(elapsed < LongestLookupMs, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    QCOMPARE(answer, expected);
    QCOMPARE(server.requests().size(), requestsSeen);
}

void TestPublicAddress::requestLineAndHost()
{
    const WireCapture capture = captureLookup();
    QCOMPARE(capture.atService.size(), 1);
    const RecordedRequest &request = capture.atService.front();
    QCOMPARE(request.requestLine(), QByteArray("GET /json HTTP/1.1"));
    QCOMPARE(request.headerValues("Host"),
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
    QCOMPARE(capture.atService.front().headerValues(name), values);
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
