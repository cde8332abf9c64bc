#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// Replaces the clipboard's whole content with `text` as CF_UNICODETEXT,
// written on behalf of the window `owner`. Returns nothing on success,
// otherwise the message for the user: "Cannot open clipboard: " followed by
// the system's text for the error when another program holds the clipboard,
// or "Out of system resources" when it opened but the text could not be
// placed on it.
std::optional<std::u16string> writeClipboardText(HWND owner, std::u16string_view text);

// The system's text for a GetLastError() code in the user's language,
// without the line break the system ends it with; empty when the system has
// no text for the code.
std::u16string systemErrorText(DWORD error);
