// The shared table of answers (cases/answercases.h), read twice: once as the
// bare reduction of status, Content-Type and body with the system's codec,
// and once served from a real server on 127.0.0.1 and looked up through
// GetPublicIP with every Windows service. And the shared table of numbers
// (cases/numbercases.h), which this C library reads and writes.
#include "answercases.h"
#include "answerreduction.h"
#include "doctestprinting.h"
#include "httpclient.h"
#include "jsonnumbertext.h"
#include "loopbackserver.h"
#include "numbercases.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "systemservices.h"
#include "textcodec.h"
#include "wintextcodec.h"

#include <doctest/doctest.h>

#include <functional>

namespace {

bool holdsHere(const AnswerCase &answer)
{
    return answer.platform != OnPlatform::Linux;
}

void forEachAnswer(const std::function<void(const AnswerCase &)> &check)
{
    for (const AnswerCase &answer : AnswerCases) {
        if (holdsHere(answer))
            check(answer);
    }
    for (const BuiltAnswerCase &built : builtAnswerCases()) {
        if (holdsHere(built.view()))
            check(built.view());
    }
}

// Long texts are shown by their length and start, not whole.
void checkText(const std::u16string &actual, std::u16string_view expected)
{
    if (actual.size() <= 200 && expected.size() <= 200) {
        CHECK(actual == std::u16string(expected));
        return;
    }
    CHECK(actual.size() == expected.size());
    CHECK(actual.substr(0, 40) == std::u16string(expected.substr(0, 40)));
    const bool same = actual == expected;
    CHECK(same);
}

} // namespace

TEST_CASE("the shared answer table read without a network")
{
    const WinTextCodec codec;
    forEachAnswer([&](const AnswerCase &answer) {
        INFO(std::string(answer.name));
        checkText(reduceAnswer(answer.status, answer.contentType, answer.body, codec,
                               answer.decimalSeparator),
                  answer.expected);
    });
}

TEST_CASE("the shared answer table served from a loopback server")
{
    const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
    const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
    const LookupServices services{*http, *codec, *regional};
    int served = 0;
    forEachAnswer([&](const AnswerCase &answer) {
        // The lookup writes numbers with the user's own separator. WinHTTP
        // keeps a header as a NUL-terminated string, and a head with a NUL
        // in it, which HTTP forbids, is refused.
        if (answer.decimalSeparator != regional->decimalSeparator()
            || answer.contentType.find('\0') != std::string_view::npos)
            return;
        INFO(std::string(answer.name));
        const LoopbackServer server(ScriptedReply::response(
            int(answer.status), std::string(answer.contentType), std::string(answer.body)));
        REQUIRE(server.port() != 0);
        checkText(GetPublicIP(services, server.url()), answer.expected);
        CHECK(server.requests().size() == 1);
        ++served;
    });
    CHECK(served > 40);
}

TEST_CASE("the shared number table")
{
    for (const NumberCase &number : NumberCases) {
        INFO(number.name);
        const std::optional<std::u16string> text =
            jsonNumberText(number.number, number.decimalSeparator);
        CHECK(text.has_value() == number.converts);
        if (text && number.converts)
            CHECK(*text == std::u16string(number.expected));
    }
}
