// Holds the clipboard open for a while, as clipboard history and
// remote-support programs do for a moment after each change:
//   clipboardholder.exe MILLISECONDS EVENT
// opens the clipboard (trying for up to ten seconds while another holds it),
// sets the named event EVENT, waits MILLISECONDS and closes it again. Exit
// status 0 when it held the clipboard, 1 when it could not open it, 2 on
// wrong arguments.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3)
        return 2;
    const DWORD hold = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    HANDLE holding = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (!holding)
        return 2;
    bool open = false;
    for (int attempt = 0; attempt < 1000 && !open; ++attempt) {
        open = OpenClipboard(nullptr) != FALSE;
        if (!open)
            Sleep(10);
    }
    if (!open)
        return 1;
    SetEvent(holding);
    Sleep(hold);
    CloseClipboard();
    CloseHandle(holding);
    return 0;
}
