// The WinHTTP client against real servers on the loopback address: what it
// sends, where it connects, and how every exchange ends within its limits
// whatever the server does. Plain HTTP lets anyone on the path answer in the
// service's place, so hostile answers are ordinary input here.
#include "closedloopbackport.h"
#include "doctestprinting.h"
#include "emulation.h"
#include "fullbackloglistener.h"
#include "hostilecases.h"
#include "httpclient.h"
#include "lookuplimits.h"
#include "lookuppromises.h"
#include "loopbackserver.h"
#include "loopbacksocket.h"
#include "processmemory.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "systemservices.h"
#include "textcodec.h"
#include "winhttpclient.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

const std::u16string Address = u"203.0.113.7";
using HostileReplies::AddressJson;

// A time limit of the lookup is its behaviour: it must not end before about
// 90% of the limit, and before `before`, on a machine however busy: well
// before twice the limit, or before the next limit could have ended it
// instead.
void checkEndsNear(milliseconds elapsed, milliseconds limit, milliseconds before)
{
    INFO("took " << elapsed.count() << " ms for a limit of " << limit.count()
                 << " ms; expected before " << before.count() << " ms");
    CHECK(elapsed >= limit * 9 / 10);
    CHECK(elapsed < before);
}

void checkEndsNear(milliseconds elapsed, milliseconds limit)
{
    checkEndsNear(elapsed, limit, limit * 2);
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

// Whether a plain client reaches [::1] at the port: the server the lookup
// must not reach is there for anyone asking over IPv6.
bool reachableOverIPv6(std::uint16_t port)
{
    const LoopbackSocket::Library sockets;
    LoopbackSocket::Handle client = LoopbackSocket::Invalid;
    const bool reached = sockets.isStarted()
                         && LoopbackSocket::connectWithin(LoopbackSocket::Family::IPv6, port,
                                                          Promised::Connect, client)
                                == LoopbackSocket::Connecting::Done;
    LoopbackSocket::close(client);
    return reached;
}

void checkEnd(milliseconds elapsed, const HostileOutcome &outcome)
{
    switch (outcome.end) {
    case HostileEnd::AtExchangeLimit: checkEndsNear(elapsed, Promised::Exchange); break;
    case HostileEnd::Early: checkEndsBefore(elapsed, Promised::Exchange); break;
    case HostileEnd::BeforeExchangeLimit:
        // Under emulation Wine's WinHTTP takes longer than the whole limit
        // to read a head of hundreds of KiB: there the limit may end it,
        // and the row shows only that it ends within the limit.
        if (underEmulation()) {
            INFO("took " << elapsed.count() << " ms under emulation; the limit is "
                         << Promised::Exchange.count() << " ms");
            CHECK(elapsed < Promised::Exchange * 3 / 2);
        } else {
            checkEndsBefore(elapsed, Promised::Exchange);
        }
        break;
    case HostileEnd::AfterWait:
        INFO("the service made it wait " << outcome.waited.count() << " ms");
        CHECK(elapsed >= outcome.waited);
        // Under emulation the exchange's own work after the wait takes
        // most of the margin: there it shows only that the limit did not
        // end it (the text, checked whole, shows that the answer came).
        if (underEmulation()) {
            INFO("took " << elapsed.count() << " ms under emulation; the limit is "
                         << Promised::Exchange.count() << " ms");
            CHECK(elapsed < Promised::Exchange);
        } else {
            checkEndsBefore(elapsed, Promised::Exchange);
        }
        break;
    }
}

// Waits, up to a generous bound, for the server to have seen `count`
// requests.
bool waitForRequests(const LoopbackServer &server, std::size_t count)
{
    for (const Clock::time_point giveUp = Clock::now() + 10s; Clock::now() < giveUp; Sleep(10)) {
        if (server.requests().size() >= count)
            return true;
    }
    return false;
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

    using Values = std::vector<std::string>;
    const std::vector<RecordedRequest> requests = server.requests();
    REQUIRE(requests.size() == 1);
    const RecordedRequest &request = requests.front();
    INFO(request.raw());
    CHECK(request.requestLine() == "GET /json HTTP/1.1");
    CHECK(request.headerValues("Host") == Values{"localhost:" + std::to_string(server.port())});
    CHECK(request.headerValues("Accept") == Values{std::string(LookupRequest::Accept)});
    CHECK(request.headerValues("User-Agent") == Values{std::string(LookupRequest::UserAgent)});
    for (const char *absent : {"Accept-Encoding", "Cookie", "Authorization", "Proxy-Authorization",
                               "Proxy-Connection", "Content-Length", "Transfer-Encoding"})
        CHECK_MESSAGE(request.headerValues(absent).empty(), absent);
    CHECK(request.raw().ends_with("\r\n\r\n"));
}

TEST_CASE("the first get of the early exchange's address takes its answer")
{
    const LoopbackServer service(
        ScriptedReply::response(200, "application/json", std::string(AddressJson)));
    REQUIRE(service.port() != 0);
    const std::string url = service.url();

    const std::shared_ptr<WinHttpClient::Exchange> early = WinHttpClient::startEarly(url);
    REQUIRE(early);
    // Asked at once, before anyone wants the answer.
    CHECK(waitForRequests(service, 1));

    WinHttpClient client(early);
    const HttpAnswer first = client.get(url);
    CHECK(first.arrived);
    CHECK(first.status == 200);
    CHECK(first.contentType == "application/json");
    CHECK(first.body == AddressJson);
    CHECK(service.requests().size() == 1);

    // Taken once: the next get asks the service again, by this client or
    // another made with the same exchange.
    CHECK(client.get(url).body == AddressJson);
    CHECK(service.requests().size() == 2);
    CHECK(WinHttpClient(early).get(url).arrived);
    CHECK(service.requests().size() == 3);
}

TEST_CASE("other addresses than the early exchange's are asked anew")
{
    const LoopbackServer service(
        ScriptedReply::response(200, "application/json", std::string(AddressJson)));
    REQUIRE(service.port() != 0);

    const std::shared_ptr<WinHttpClient::Exchange> early =
        WinHttpClient::startEarly(service.url("/early"));
    REQUIRE(early);
    CHECK(WinHttpClient(early).get(service.url("/other")).arrived);
    // Only a client made with the exchange takes it.
    CHECK(WinHttpClient().get(service.url("/early")).arrived);
    CHECK(WinHttpClient(early).get(service.url("/early")).arrived);

    std::vector<std::string> lines;
    for (const RecordedRequest &request : service.requests())
        lines.push_back(request.requestLine());
    std::sort(lines.begin(), lines.end());
    CHECK(lines
          == std::vector<std::string>{"GET /early HTTP/1.1", "GET /early HTTP/1.1",
                                      "GET /other HTTP/1.1"});
    CHECK(!WinHttpClient::startEarly("https://localhost/json"));
}

TEST_CASE("the early exchange's limit counts from its start")
{
    const LoopbackServer silent(ScriptedReply::silence());
    REQUIRE(silent.port() != 0);
    const std::string url = silent.url();

    const Clock::time_point started = Clock::now();
    const std::shared_ptr<WinHttpClient::Exchange> early = WinHttpClient::startEarly(url);
    REQUIRE(early);
    Sleep(2000);

    const Clock::time_point taking = Clock::now();
    CHECK(!WinHttpClient(early).get(url).arrived);
    const auto taken = std::chrono::duration_cast<milliseconds>(Clock::now() - taking);
    checkEndsNear(std::chrono::duration_cast<milliseconds>(Clock::now() - started),
                  Promised::Exchange);
    INFO("the taker waited " << taken.count() << " ms");
    CHECK(taken < Promised::Exchange - 1000ms);
}

// A window that closes while its lookup is asked again does not wait for the
// exchange's limit: the client is abandoned from the window's thread while
// another waits in get().
TEST_CASE("abandoning ends the wait at once")
{
    const LoopbackServer silent(ScriptedReply::silence());
    REQUIRE(silent.port() != 0);
    const std::string url = silent.url();
    bool early = false;
    SUBCASE("an exchange of its own") { }
    SUBCASE("the early exchange")
    {
        early = true;
    }
    WinHttpClient client(early ? WinHttpClient::startEarly(url) : nullptr);

    HttpAnswer answer;
    answer.arrived = true; // until get() says otherwise
    std::thread asking([&client, &answer, &url] { answer = client.get(url); });
    CHECK(waitForRequests(silent, 1));
    const Clock::time_point abandoned = Clock::now();
    client.abandon();
    asking.join();
    checkEndsBefore(std::chrono::duration_cast<milliseconds>(Clock::now() - abandoned),
                    Promised::Connect / 2);
    CHECK(!answer.arrived);

    // Abandoned for good: a later get asks nothing and ends at once.
    const Clock::time_point later = Clock::now();
    CHECK(!client.get(url).arrived);
    checkEndsBefore(std::chrono::duration_cast<milliseconds>(Clock::now() - later),
                    Promised::Connect / 2);
    CHECK(silent.requests().size() == 1);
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
        checkEndsBefore(looked.elapsed, Promised::Connect);
    }
    // The plain connection of the check above is the only one the server saw.
    CHECK(onlyIPv6.requests().empty());
}

TEST_CASE("a refused connection fails at once")
{
    const std::uint16_t port = closedLoopbackPort();
    REQUIRE(port != 0);
    const TimedAnswer got = timedGet("http://127.0.0.1:" + std::to_string(port) + "/json");
    CHECK_FALSE(got.answer.arrived);
    checkEndsBefore(got.elapsed, Promised::Connect);
}

TEST_CASE("connecting ends at the connect limit")
{
    // WinHTTP and Winsock loaded and started first, by an exchange that is
    // refused at once: what is timed below is the connect limit, not a
    // first start on a slow machine.
    const std::uint16_t refused = closedLoopbackPort();
    REQUIRE(refused != 0);
    CHECK_FALSE(timedGet("http://127.0.0.1:" + std::to_string(refused) + "/json").answer.arrived);

    const FullBacklogListener listener;
    REQUIRE(listener.port() != 0);
    const TimedAnswer got = timedGet(listener.url());
    CHECK_FALSE(got.answer.arrived);
    // Before the exchange's limit could have ended it instead: a connect
    // limit raised past the exchange's, or none, leaves the exchange's limit
    // to end the wait, never sooner than Promised::Exchange after the start.
    checkEndsNear(got.elapsed, Promised::Connect, Promised::Exchange);
}

TEST_CASE("hostile services end within the limits with a text")
{
    for (const HostileCase &row : hostileCases()) {
        INFO(row.name);
        const LoopbackServer server(row.reply);
        REQUIRE(server.port() != 0);
        const TimedText looked = timedLookup(server.url());
        const std::u16string &expected = row.onWindows.expected;
        if (looked.text.size() > 200 || expected.size() > 200) {
            // Not shown whole.
            CHECK(looked.text.size() == expected.size());
            const bool same = looked.text == expected;
            CHECK(same);
        } else {
            CHECK(looked.text == expected);
        }
        CHECK(server.requests().size() == 1);
        checkEnd(looked.elapsed, row.onWindows);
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
         {HostileReplies::endlessBody(), HostileReplies::endlessChunkedBody()}) {
        const LoopbackServer server(reply);
        REQUIRE(server.port() != 0);
        CHECK_FALSE(timedGet(server.url()).answer.arrived);
    }
    const std::size_t rise = peakWorkingSetBytes() - before;
    INFO("the peak working set rose by " << rise / 1024 << " KiB");
    CHECK(rise < LargestRise);
}
