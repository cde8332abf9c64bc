#include "sessionclaim.h"

#include "sessionform.h"
#include "tform1.h"

namespace {

// Named after the program, in the session's namespace.
constexpr const wchar_t *ClaimName = L"Local\\shop-helper.session";

// A first start makes its window moments after its claim.
constexpr DWORD WindowWaitMs = 3000;

HWND findForm()
{
    HWND candidate = nullptr;
    while ((candidate = FindWindowExW(nullptr, candidate, TForm1::ClassName, nullptr)))
        if (SessionForm::isMarked(candidate))
            return candidate;
    return nullptr;
}

} // namespace

std::unique_ptr<SessionClaim> SessionClaim::claim(Outcome *outcome)
{
    HANDLE mutex = CreateMutexW(nullptr, FALSE, ClaimName);
    const DWORD error = GetLastError();
    if (!mutex) {
        *outcome = Outcome::Unclaimed;
        return nullptr;
    }
    if (error != ERROR_ALREADY_EXISTS) {
        *outcome = Outcome::Claimed;
        return std::unique_ptr<SessionClaim>(new SessionClaim(mutex));
    }
    CloseHandle(mutex);
    *outcome = askTheFirstForward() ? Outcome::AskedTheFirst : Outcome::Unclaimed;
    return nullptr;
}

bool SessionClaim::askTheFirstForward()
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND form = findForm()) {
            // Windows gives the foreground only to a process the person has
            // just used, which is this one: it passes that on to the first.
            DWORD process = 0;
            GetWindowThreadProcessId(form, &process);
            AllowSetForegroundWindow(process);
            return PostMessageW(form, SessionForm::bringToFrontMessage(), 0, 0) != FALSE;
        }
        if (GetTickCount() - start >= WindowWaitMs)
            return false;
        Sleep(20);
    }
}

SessionClaim::SessionClaim(HANDLE mutex)
    : m_mutex(mutex)
{
}

SessionClaim::~SessionClaim()
{
    CloseHandle(m_mutex);
}
