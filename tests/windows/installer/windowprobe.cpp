// Waits for a top-level window of the given window class to appear, then
// asks it to close, and says whether it came and went:
//   windowprobe.exe CLASS [SECONDS [--leave-open]]
// Exit status 0 when the window appeared and closed within the time, 1 when
// it never appeared, 2 when it did not close. With --leave-open it only
// waits for the window, and leaves it open: 0 when it appeared.
#include <windows.h>

#include <cwchar>
#include <string_view>

namespace {

bool waitFor(bool (*condition)(const wchar_t *), const wchar_t *windowClass, DWORD limitMs)
{
    const DWORD start = GetTickCount();
    while (!condition(windowClass)) {
        if (GetTickCount() - start > limitMs)
            return false;
        Sleep(50);
    }
    return true;
}

bool present(const wchar_t *windowClass)
{
    return FindWindowW(windowClass, nullptr) != nullptr;
}

bool gone(const wchar_t *windowClass)
{
    return !present(windowClass);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return 3;
    const DWORD limitMs = argc > 2 ? DWORD(std::wcstoul(argv[2], nullptr, 10) * 1000) : 20000;
    const bool leaveOpen = argc > 3 && std::wstring_view(argv[3]) == L"--leave-open";
    if (!waitFor(present, argv[1], limitMs))
        return 1;
    if (leaveOpen)
        return 0;
    PostMessageW(FindWindowW(argv[1], nullptr), WM_CLOSE, 0, 0);
    return waitFor(gone, argv[1], limitMs) ? 0 : 2;
}
