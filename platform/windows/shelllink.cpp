#include "shelllink.h"

#include <shellapi.h>

#include <string>

void openLinkWithShell(HWND owner, std::u16string_view link)
{
    // The shell wants it NUL-terminated.
    const std::wstring file(link.begin(), link.end());
    // SW_HIDE, not SW_SHOWNORMAL, is what this program has always passed.
    // The shell forwards the show command to the browser, which disregards
    // it when it is already running and just opens the page in its window.
    ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_HIDE);
}
