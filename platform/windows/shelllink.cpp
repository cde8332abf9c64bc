#include "shelllink.h"

#include "comapartment.h"
#include "systemlibrary.h"

#include <shellapi.h>

#include <string>

void openLinkWithShell(HWND owner, std::u16string_view link)
{
    // The shell, and COM under it, are loaded with the first link, not
    // with the program: most days no link is opened at all.
    using ShellExecuteFunction = HINSTANCE(WINAPI *)(HWND, const wchar_t *, const wchar_t *,
                                                     const wchar_t *, const wchar_t *, INT);
    static const auto shellExecute =
        systemFunction<ShellExecuteFunction>(L"shell32.dll", "ShellExecuteW");
    if (!shellExecute)
        return;
    // The shell may hand the link to a COM handler on this thread.
    keepWindowThreadInComApartment();
    // The shell wants it NUL-terminated.
    const std::wstring file(link.begin(), link.end());
    // SW_HIDE, not SW_SHOWNORMAL, is what this program has always passed.
    // The shell forwards the show command to the browser, which disregards
    // it when it is already running and just opens the page in its window.
    shellExecute(owner, L"open", file.c_str(), nullptr, nullptr, SW_HIDE);
}
