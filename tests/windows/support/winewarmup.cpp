// Run once before the Wine tests (a CTest fixture). Running it through
// wine-run.sh makes the prefix if it is missing and starts the Wine session
// the tests then share: the wineserver, Wine's services and its desktop
// process. The window made here shows that the desktop answers; the tests'
// own clocks then start on a warm system.
#include <windows.h>

int main()
{
    const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return 1;
    DestroyWindow(window);
    return 0;
}
