#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The core's text is char16_t, the Windows API's wchar_t; both are UTF-16
// code units here, so a text crosses over unit by unit.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t holds UTF-16 code units");

inline std::wstring toWide(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

inline std::u16string fromWide(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

// A window's whole text (a control's content, a window's caption).
inline std::u16string windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return fromWide(text);
}
