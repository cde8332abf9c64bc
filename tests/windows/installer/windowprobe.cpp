// Waits for a top-level window with the given caption to appear, then asks
// it to close, and says whether it came and went:
//   windowprobe.exe CAPTION [SECONDS]
// Exit status 0 when the window appeared and closed within the time, 1 when
// it never appeared, 2 when it did not close.
#include <windows.h>

#include <cwchar>

namespace {

bool waitFor(bool (*condition)(const wchar_t *), const wchar_t *caption, DWORD limitMs)
{
    const DWORD start = GetTickCount();
    while (!condition(caption)) {
        if (GetTickCount() - start > limitMs)
            return false;
        Sleep(50);
    }
    return true;
}

bool present(const wchar_t *caption)
{
    return FindWindowW(nullptr, caption) != nullptr;
}

bool gone(const wchar_t *caption)
{
    return !present(caption);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return 3;
    const DWORD limitMs = argc > 2 ? DWORD(std::wcstoul(argv[2], nullptr, 10) * 1000) : 20000;
    if (!waitFor(present, argv[1], limitMs))
        return 1;
    PostMessageW(FindWindowW(nullptr, argv[1]), WM_CLOSE, 0, 0);
    return waitFor(gone, argv[1], limitMs) ? 0 : 2;
}
