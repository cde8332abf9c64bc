#pragma once

#include <windows.h>

#include <memory>

// One window per session. The program's first start claims the session
// with a named mutex in the session's own namespace ("Local\"), which other
// users' sessions do not share, and holds it while it runs; a later start
// finds the claim, lets the first start's window take the foreground, asks
// it to come forward, and ends without a window or a lookup of its own.
class SessionClaim final
{
public:
    enum class Outcome {
        Claimed,       // this is the first start: the claim is held
        AskedTheFirst, // another start holds it and has been asked forward
        Unclaimed,     // no claim could be made, or its window not found
    };

    static std::unique_ptr<SessionClaim> claim(Outcome *outcome);

    ~SessionClaim();
    SessionClaim(const SessionClaim &) = delete;
    SessionClaim &operator=(const SessionClaim &) = delete;

    // Finds the session's form, made by TForm1 in this process or another,
    // lets it take the foreground and asks it to come forward. A form being
    // made (its lookup still running) takes the ask once it is shown. Waits
    // a moment for a first start that has not made its window yet; false
    // when none came.
    static bool askTheFirstForward();

private:
    explicit SessionClaim(HANDLE mutex);
    HANDLE m_mutex;
};
