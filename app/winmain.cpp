// The Windows program: the shop's window over the shared core, in plain
// Win32. Reads no command line, no registry and no file; ends when the
// window is closed, or when the session ends.
#include "messageloop.h"
#include "sessionclaim.h"
#include "shopprofile.h"
#include "systemservices.h"
#include "tform1.h"
#include "winhttpclient.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>

// A C++ exception that nothing catches ends the program, as it would
// anyway. The C++ library's default handler first writes the exception's
// type, demangled, to standard error, which a window program has not got;
// this one takes its place, and keeps the demangler (46 KB) out.
namespace __gnu_cxx { // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
void __verbose_terminate_handler() // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
{
    std::abort();
}
} // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand)
{
    // One window per session: a later start asks the first to come forward
    // and ends here, before any lookup.
    SessionClaim::Outcome claimed = SessionClaim::Outcome::Unclaimed;
    const std::unique_ptr<SessionClaim> claim = SessionClaim::claim(&claimed);
    if (claimed == SessionClaim::Outcome::AskedTheFirst)
        return 0;

    // The program runs all day, so an installer that brings a newer version
    // finds its file in use: through the Restart Manager it closes the
    // window (WM_ENDSESSION with ENDSESSION_CLOSEAPP) and, for a program
    // registered here, starts it again once it is done. Not after a crash,
    // a hang or a restart of Windows (the Startup folder's shortcut is the
    // shop's choice for that). The restart is an ordinary start, with no
    // arguments: should the window be open again by then, it comes forward.
    RegisterApplicationRestart(nullptr, RESTART_NO_CRASH | RESTART_NO_HANG | RESTART_NO_REBOOT);

    // The lookup's exchange runs on its worker, on the second core, while
    // the window is built; the window's lookup then takes its answer.
    const std::string url(ShopProfile::AddressServiceUrl);
    const std::shared_ptr<WinHttpClient::Exchange> early = WinHttpClient::startEarly(url);

    // The manifest asks for common controls 6; the window's classes come
    // from that library once it is initialised.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    // Creation includes the address lookup, so the window first shows with
    // the address already in place.
    const SystemServices system;
    HWND form = TForm1::Create(
        system.forForm(url, [early] { return std::make_unique<WinHttpClient>(early); }));
    if (!form)
        return 1;
    ShowWindow(form, showCommand);
    UpdateWindow(form);
    return runMessageLoop();
}
