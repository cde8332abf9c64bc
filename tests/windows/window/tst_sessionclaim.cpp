// One window per session: a later start of the program finds the session's
// form, asks it forward and ends, also while the first start's lookup is
// still running.
#include "formtesting.h"

#include "loopbackserver.h"
#include "scriptedreply.h"
#include "sessionclaim.h"

#include <doctest/doctest.h>

#include <chrono>

namespace {

// A later start, made on a thread of its own while this one is held by the
// first start's lookup.
struct LaterStart
{
    bool asked = false;

    static DWORD WINAPI run(void *self)
    {
        static_cast<LaterStart *>(self)->asked = SessionClaim::askTheFirstForward();
        return 0;
    }
};

ScriptedReply answerAfter(std::chrono::milliseconds delay)
{
    const ScriptedReply answer =
        ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})");
    ScriptedReply reply;
    reply.then(ScriptedReply::Pause{delay});
    for (const ScriptedReply::Step &step : answer.steps())
        reply.then(step);
    return reply;
}

} // namespace

TEST_CASE("a later start brings the minimised form forward and makes no window")
{
    SessionClaim::Outcome outcome{};
    const auto first = SessionClaim::claim(&outcome);
    REQUIRE(outcome == SessionClaim::Outcome::Claimed);
    const LoopbackServer service(
        ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})"));
    const BuiltForm made(service.url());
    ShowWindow(made.window, SW_SHOW);
    ShowWindow(made.window, SW_MINIMIZE);
    pumpMessages();
    REQUIRE(IsIconic(made.window));

    const auto later = SessionClaim::claim(&outcome);
    CHECK(outcome == SessionClaim::Outcome::AskedTheFirst);
    CHECK(later == nullptr);
    CHECK(pumpUntil([&] { return !IsIconic(made.window) && IsWindowVisible(made.window); }));
    CHECK(pumpUntil([&] { return GetForegroundWindow() == made.window; }));
    CHECK(service.requests().size() == 1);
}

TEST_CASE("a later start during the first start's lookup brings its form forward once shown")
{
    SessionClaim::Outcome outcome{};
    const auto first = SessionClaim::claim(&outcome);
    REQUIRE(outcome == SessionClaim::Outcome::Claimed);
    const LoopbackServer service(answerAfter(std::chrono::milliseconds(1500)));

    LaterStart later;
    HANDLE thread = CreateThread(nullptr, 0, &LaterStart::run, &later, 0, nullptr);
    REQUIRE(thread != nullptr);
    // Held here for the lookup; the later start finds the form meanwhile.
    const BuiltForm made(service.url());
    WaitForSingleObject(thread, 10'000);
    CloseHandle(thread);
    CHECK(later.asked);
    CHECK(!IsWindowVisible(made.window));

    // The first start shows its window as the program does; the ask then
    // brings it forward.
    ShowWindow(made.window, SW_SHOWMINIMIZED);
    CHECK(pumpUntil([&] { return !IsIconic(made.window) && IsWindowVisible(made.window); }));
    CHECK(pumpUntil([&] { return GetForegroundWindow() == made.window; }));
    CHECK(service.requests().size() == 1);
}

TEST_CASE("the claim goes with the start that held it")
{
    SessionClaim::Outcome outcome{};
    {
        const auto first = SessionClaim::claim(&outcome);
        REQUIRE(outcome == SessionClaim::Outcome::Claimed);
    }
    const auto next = SessionClaim::claim(&outcome);
    CHECK(outcome == SessionClaim::Outcome::Claimed);
    CHECK(next != nullptr);
}
