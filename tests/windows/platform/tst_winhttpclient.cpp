// The WinHTTP client against real servers on the loopback address: what it
// sends, where it connects, and how every exchange ends within its limits
// whatever the server does. Plain HTTP lets anyone on the path answer in the
// service's place, so hostile answers are ordinary input here.
#include "doctestprinting.h"
#include "fullbackloglistener.h"
#include "httpclient.h"
#include "lookuplimits.h"
#include "loopbackserver.h"
#include "processmemory.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "systemservices.h"
#include "textcodec.h"
#include "winsocksession.h"

#include <doctest/doctest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

const std::u16string Address = u"203.0.113.7";
constexpr std::string_view AddressJson = R"({"ip":"203.0.113.7"})";

// A time limit of the lookup is its behaviour: it must not end before about
// 90% of the limit, and well before twice it, on a machine however busy.
void checkEndsNear(milliseconds elapsed, milliseconds limit)
{
    INFO("took " << elapsed.count() << " ms for a limit of " << limit.count() << " ms");
    CHECK(elapsed >= limit * 9 / 10);
    CHECK(elapsed < limit * 2);
}

// Ends that no limit had to force: generous, only to show nothing waited.
void checkEndsBefore(milliseconds elapsed, milliseconds limit)
{
    INFO("took " << elapsed.count() << " ms; the limit is " << limit.count() << " ms");
    CHECK(elapsed < limit * 9 / 10);
}

struct TimedAnswer
{
    HttpAnswer answer;
    milliseconds elapsed;
};

TimedAnswer timedGet(const std::string &url)
{
    const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
    const Clock::time_point start = Clock::now();
    HttpAnswer answer = http->get(url);
    return {std::move(answer), std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
}

struct TimedText
{
    std::u16string text;
    milliseconds elapsed;
};

TimedText timedLookup(const std::string &url)
{
    const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
    const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
    const Clock::time_point start = Clock::now();
    std::u16string text = GetPublicIP({*http, *codec, *regional}, url);
    return {std::move(text), std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
}

// The header lines of a request head, each name in lower case.
struct RequestHead
{
    std::string requestLine;
    std::vector<std::pair<std::string, std::string>> headers;

    std::optional<std::string> value(std::string_view name) const
    {
        for (const auto &[n, v] : headers) {
            if (n == name)
                return v;
        }
        return std::nullopt;
    }
};

RequestHead parseHead(std::string_view head)
{
    RequestHead parsed;
    std::size_t start = 0;
    for (std::size_t end; (end = head.find("\r\n", start)) != std::string_view::npos;
         start = end + 2) {
        const std::string_view line = head.substr(start, end - start);
        if (start == 0) {
            parsed.requestLine = std::string(line);
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string name(line.substr(0, colon));
        for (char &c : name)
            c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        parsed.headers.emplace_back(std::move(name), std::string(value));
    }
    return parsed;
}

// A port on 127.0.0.1 where nothing listens: bound by the system, then let go.
std::uint16_t closedPort()
{
    const WinsockSession winsock;
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    std::uint16_t port = 0;
    if (bind(s, reinterpret_cast<sockaddr *>(&address), length) == 0
        && getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    closesocket(s);
    return port;
}

// Whether a plain Winsock client reaches [::1] at the port: the server the
// lookup must not reach is there for anyone asking over IPv6.
bool reachableOverIPv6(std::uint16_t port)
{
    const WinsockSession winsock;
    const SOCKET s = socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    address.sin6_port = htons(port);
    const bool reached = connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    closesocket(s);
    return reached;
}

std::string headUntilClose(std::string_view contentType = "text/plain")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(contentType)
           + "\r\nConnection: close\r\n\r\n";
}

std::string headWithLength(std::uint64_t length, std::string_view contentType = "application/json")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(contentType)
           + "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

const std::string ChunkedHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n";

ScriptedReply rawThen(std::string bytes, ScriptedReply::Step step)
{
    ScriptedReply reply = ScriptedReply::raw(std::move(bytes));
    reply.then(std::move(step));
    return reply;
}

// The address padded with blanks to exactly `size` bytes: a body the
// lookup reads whole and still finds the address in.
std::string addressPaddedTo(std::size_t size)
{
    std::string body(AddressJson);
    body.resize(size, ' ');
    return body;
}

std::u16string latin1(std::string_view bytes)
{
    std::u16string text;
    for (char c : bytes)
        text += char16_t(static_cast<unsigned char>(c));
    return text;
}

} // namespace

TEST_CASE("the request as it reaches the server")
{
    const LoopbackServer server(
        ScriptedReply::response(200, "application/json", std::string(AddressJson)));
    REQUIRE(server.port() != 0);
    // The name, not the address it was resolved to, is what the server sees.
    const std::string url = "http://localhost:" + std::to_string(server.port()) + "/json";
    const TimedAnswer got = timedGet(url);
    CHECK(got.answer.arrived);
    CHECK(got.answer.status == 200);
    CHECK(got.answer.contentType == "application/json");
    CHECK(got.answer.body == AddressJson);

    const std::vector<std::string> requests = server.requests();
    REQUIRE(requests.size() == 1);
    INFO(requests.front());
    const RequestHead head = parseHead(requests.front());
    CHECK(head.requestLine == "GET /json HTTP/1.1");
    CHECK(head.value("host") == "localhost:" + std::to_string(server.port()));
    CHECK(head.value("accept") == std::string(LookupRequest::Accept));
    CHECK(head.value("user-agent") == std::string(LookupRequest::UserAgent));
    for (const char *absent : {"accept-encoding", "cookie", "authorization", "proxy-authorization",
                               "proxy-connection", "content-length", "transfer-encoding"})
        CHECK_MESSAGE(!head.value(absent), absent);
    CHECK(requests.front().ends_with("\r\n\r\n"));
}

TEST_CASE("the proxy named in the environment is not used")
{
    // The test runs with http_proxy and HTTP_PROXY naming a port where
    // nothing listens (see CMakeLists.txt): a client that took either would
    // fail instead of reaching the service.
    wchar_t proxy[100] = {};
    REQUIRE(GetEnvironmentVariableW(L"http_proxy", proxy, DWORD(std::size(proxy))) != 0);
    REQUIRE(GetEnvironmentVariableW(L"HTTP_PROXY", proxy, DWORD(std::size(proxy))) != 0);
    const LoopbackServer service(
        ScriptedReply::response(200, "application/json", std::string(AddressJson)));
    REQUIRE(service.port() != 0);

    CHECK(timedLookup(service.url()).text == Address);
    CHECK(service.requests().size() == 1);
}

TEST_CASE("a redirect is handed back and not followed")
{
    const LoopbackServer target(
        ScriptedReply::response(200, "application/json", std::string(AddressJson)));
    REQUIRE(target.port() != 0);
    const LoopbackServer redirecting(
        ScriptedReply::response(302, "text/html", "moved", "Location: " + target.url() + "\r\n"));
    REQUIRE(redirecting.port() != 0);

    const TimedAnswer got = timedGet(redirecting.url());
    CHECK(got.answer.arrived);
    CHECK(got.answer.status == 302);
    CHECK(got.answer.body == "moved");
    CHECK(timedLookup(redirecting.url()).text.empty());
    CHECK(redirecting.requests().size() == 2);
    CHECK(target.requests().empty());
}

TEST_CASE("only IPv4 is used")
{
    const LoopbackServer onlyIPv6(
        ScriptedReply::response(200, "application/json", std::string(AddressJson)),
        LoopbackServer::Family::IPv6);
    REQUIRE(onlyIPv6.port() != 0);
    REQUIRE(reachableOverIPv6(onlyIPv6.port()));
    const std::string port = std::to_string(onlyIPv6.port());
    for (const std::string &url : {"http://localhost:" + port + "/json", onlyIPv6.url()}) {
        INFO(url);
        const TimedText looked = timedLookup(url);
        CHECK(looked.text.empty());
        checkEndsBefore(looked.elapsed, LookupLimits::Connect);
    }
    // The plain connection of the check above is the only one the server saw.
    CHECK(onlyIPv6.requests().empty());
}

TEST_CASE("a refused connection fails at once")
{
    const std::uint16_t port = closedPort();
    REQUIRE(port != 0);
    const TimedAnswer got = timedGet("http://127.0.0.1:" + std::to_string(port) + "/json");
    CHECK_FALSE(got.answer.arrived);
    checkEndsBefore(got.elapsed, LookupLimits::Connect);
}

TEST_CASE("connecting ends at the connect limit")
{
    const FullBacklogListener listener;
    REQUIRE(listener.port() != 0);
    const TimedAnswer got = timedGet(listener.url());
    CHECK_FALSE(got.answer.arrived);
    checkEndsNear(got.elapsed, LookupLimits::Connect);
}

TEST_CASE("hostile services end within the limits with a text")
{
    // How a row ends: at the exchange limit, which is a failure; before it,
    // as no limit had to act; or anywhere within the generous bound.
    enum class Ends { AtLimit, BeforeLimit, Bounded };
    struct Row
    {
        const char *name;
        ScriptedReply reply;
        std::u16string expected;
        Ends ends = Ends::Bounded;
    };
    const std::string gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\xca\x2c\x50\xb2\x52"
                              "\x32\x32\x30\xd6\x33\xd0\x33\x34\x34\xd6\x33\x57\xaa\x05\x00\xe3\x13"
                              "\xb5\x52\x14\x00\x00\x00",
                              40);
    const std::string mebibyte = addressPaddedTo(LookupLimits::Body);
    const std::string overMebibyte = addressPaddedTo(LookupLimits::Body + 1);
    const Row rows[] = {
        // Slowness.
        {"accepts and never sends a byte", ScriptedReply::silence(), u"", Ends::AtLimit},
        {"headers then one body byte every 100 ms without end",
         rawThen(headUntilClose(), ScriptedReply::Trickle{"203.0.113.7 ", 100ms}), u"",
         Ends::AtLimit},
        {"status line then one header byte every 100 ms without end",
         rawThen("HTTP/1.1 200 OK\r\n", ScriptedReply::Trickle{"X-Slow: yes\r\n", 100ms}), u"",
         Ends::AtLimit},
        // Wine reads header lines for as long as they come; see WinHttpClient::get.
        {"endless header lines at full speed",
         rawThen("HTTP/1.1 200 OK\r\n",
                 ScriptedReply::Flood{"X-Filler: " + std::string(80, 'f') + "\r\n"}),
         u"", Ends::AtLimit},
        {"Content-Length larger than the body with the connection held open",
         rawThen(headWithLength(100) + std::string(AddressJson), ScriptedReply::Hold{}), u"",
         Ends::AtLimit},
        // Each byte arrives long before a receive timeout would end the wait
        // for it; the answer is whole after 2 s.
        {"an answer whose body takes 2 s",
         rawThen(headWithLength(AddressJson.size()),
                 ScriptedReply::Trickle{std::string(AddressJson), 100ms}),
         Address, Ends::BeforeLimit},

        // Size: the body limit ends these early.
        {"endless body at full speed with no length",
         rawThen(headUntilClose(), ScriptedReply::Flood{"203.0.113.7 "}), u"", Ends::BeforeLimit},
        {"endless chunked body at full speed",
         rawThen(ChunkedHead, ScriptedReply::Flood{"c\r\n203.0.113.7 \r\n"}), u"",
         Ends::BeforeLimit},
        {"Content-Length of 10 GiB",
         rawThen(headWithLength(10ULL * 1024 * 1024 * 1024), ScriptedReply::Flood{" "}), u"",
         Ends::BeforeLimit},
        {"body one byte over 1 MiB with its length",
         ScriptedReply::raw(headWithLength(overMebibyte.size()) + overMebibyte), u"",
         Ends::BeforeLimit},
        {"body one byte over 1 MiB until the connection closes",
         ScriptedReply::raw(headUntilClose("application/json") + overMebibyte), u"",
         Ends::BeforeLimit},
        {"body of exactly 1 MiB with its length",
         ScriptedReply::raw(headWithLength(mebibyte.size()) + mebibyte), Address,
         Ends::BeforeLimit},
        {"body of exactly 1 MiB until the connection closes",
         ScriptedReply::raw(headUntilClose("application/json") + mebibyte), Address,
         Ends::BeforeLimit},

        // Lengths that lie, and connections that end too soon.
        // WinHTTP goes by the first of two lengths, and a body that the
        // second calls cut short or too long would pass: an answer without a
        // trustworthy end is dropped.
        {"two Content-Length headers that disagree",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 20\r\nContent-Length: 10\r\n\r\n"
                            + std::string(AddressJson)),
         u""},
        {"two Content-Length headers that agree",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 20\r\ncontent-length:20 \r\n\r\n"
                            + std::string(AddressJson)),
         Address},
        {"Content-Length that is not a number",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: twenty\r\n\r\n"
                            + std::string(AddressJson)),
         u""},
        {"Content-Length larger than the body then closed",
         ScriptedReply::raw(headWithLength(100) + std::string(AddressJson)), u""},
        // The message ends where its length says; what follows is not the answer.
        {"Content-Length smaller than the body",
         ScriptedReply::raw(headWithLength(20) + std::string(AddressJson)
                            + R"({"ip":"198.51.100.1"})"),
         Address},
        {"reset in the middle of the body",
         rawThen(headWithLength(40) + R"({"ip":"203.0.)", ScriptedReply::Reset{}), u""},
        {"headers then closed without a body",
         ScriptedReply::raw(headUntilClose("application/json")), u""},
        {"closed in the middle of the headers",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Type: applic"), u""},
        // HTTP forbids a NUL in a header; WinHTTP hands the head over cut
        // there, the lengths that follow out of sight.
        {"a NUL in a header before two Content-Length headers that disagree",
         ScriptedReply::raw(std::string("HTTP/1.1 200 OK\r\nX-Nul: a\0b\r\nContent-Length: 20\r\n"
                                        "Content-Length: 10\r\n\r\n",
                                        71)
                            + std::string(AddressJson)),
         u""},

        // Framing that is not HTTP/1.1. WinHTTP reads a chunk size that is
        // not hexadecimal as the end of an empty body.
        {"chunk size that is not hexadecimal",
         ScriptedReply::raw(ChunkedHead + "zz\r\n" + std::string(AddressJson) + "\r\n0\r\n\r\n"),
         u""},
        {"chunked with a Content-Length as well",
         ScriptedReply::raw(
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n"
             "14\r\n"
             + std::string(AddressJson) + "\r\n0\r\n\r\n"),
         Address},
        {"a body without a status line", ScriptedReply::raw(std::string(AddressJson)), u""},
        {"bytes that are not HTTP at all", ScriptedReply::raw("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n"),
         u""},
        {"status of four digits",
         ScriptedReply::raw("HTTP/1.1 2000 OK\r\nContent-Length: 20\r\n\r\n"
                            + std::string(AddressJson)),
         u""},

        // Nothing asked for compression, so nothing may undo it: the bytes
        // are shown as they came.
        {"gzip body with a Content-Encoding nobody asked for",
         ScriptedReply::response(200, "application/json", gzipped,
                                 "Content-Encoding: gzip\r\nVary: Accept-Encoding\r\n"),
         latin1(gzipped)},
    };

    for (const Row &row : rows) {
        INFO(std::string(row.name));
        const LoopbackServer server(row.reply);
        REQUIRE(server.port() != 0);
        const TimedText looked = timedLookup(server.url());
        if (looked.text.size() > 200 || row.expected.size() > 200) {
            // Not shown whole.
            CHECK(looked.text.size() == row.expected.size());
            const bool same = looked.text == row.expected;
            CHECK(same);
        } else {
            CHECK(looked.text == row.expected);
        }
        CHECK(server.requests().size() == 1);
        switch (row.ends) {
        case Ends::AtLimit: checkEndsNear(looked.elapsed, LookupLimits::Exchange); break;
        case Ends::BeforeLimit: checkEndsBefore(looked.elapsed, LookupLimits::Exchange); break;
        case Ends::Bounded: CHECK(looked.elapsed < LookupLimits::Exchange * 2); break;
        }
    }
}

TEST_CASE("an endless body is dropped without filling memory")
{
    // The body is kept up to 1 MiB and dropped; a client that kept an
    // endless answer would pass this bound within a fraction of the limit
    // on loopback. The peak is the process's own, so this case runs alone.
    constexpr std::size_t LargestRise = 64 * 1024 * 1024;
    const std::size_t before = peakWorkingSetBytes();
    REQUIRE(before != 0);
    for (const ScriptedReply &reply :
         {rawThen(headUntilClose(), ScriptedReply::Flood{"203.0.113.7 "}),
          rawThen(ChunkedHead, ScriptedReply::Flood{"c\r\n203.0.113.7 \r\n"})}) {
        const LoopbackServer server(reply);
        REQUIRE(server.port() != 0);
        CHECK_FALSE(timedGet(server.url()).answer.arrived);
    }
    const std::size_t rise = peakWorkingSetBytes() - before;
    INFO("the peak working set rose by " << rise / 1024 << " KiB");
    CHECK(rise < LargestRise);
}
