#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// How long a write waits for a clipboard that another program holds open.
// Clipboard history, remote-support and remote-desktop programs open it for
// a moment after every change, so a copy made just then finds it taken; a
// hold of that kind is over within a second.
inline constexpr std::chrono::milliseconds ClipboardOpenWait{1000};

// Replaces the clipboard's whole content with `text` as CF_UNICODETEXT,
// written on behalf of the window `owner`. While another program holds the
// clipboard, tries again in short steps for up to ClipboardOpenWait, on the
// calling thread. Returns nothing on success, otherwise the message for the
// user: "Cannot open clipboard: " followed by the system's text for the
// error when the clipboard stayed taken, or "Out of system resources" when
// it opened but the text could not be placed on it.
std::optional<std::u16string> writeClipboardText(HWND owner, std::u16string_view text);

// The system's text for a GetLastError() code in the user's language,
// without the line break the system ends it with; empty when the system has
// no text for the code.
std::u16string systemErrorText(DWORD error);
