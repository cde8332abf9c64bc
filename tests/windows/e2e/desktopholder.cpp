// Holds the session's desktop for as long as it runs, as a logged-on
// user's shell does on a Windows PC. Wine starts its desktop process when
// a program first asks for the desktop, waits 10 s for it, and ends it
// once the last program on the desktop has ended: a program started while
// it is still starting (on a busy machine, under emulation) is left
// without a desktop and cannot make its window. This one asks until the
// desktop process has taken the desktop, writes "desktop ready", and then
// waits until it is ended.
//   desktopholder
#include <windows.h>

#include <cstdio>

namespace {

// Whether a desktop process has taken the desktop window: until then the
// window Wine hands out has no thread.
bool desktopTaken()
{
    const HWND desktop = GetDesktopWindow();
    DWORD process = 0;
    return desktop && GetWindowThreadProcessId(desktop, &process) != 0 && process != 0;
}

} // namespace

int main()
{
    // Each ask starts the desktop process if none runs, and gives it 10 s.
    while (!desktopTaken())
        Sleep(200);
    std::puts("desktop ready");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
