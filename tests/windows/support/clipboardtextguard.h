#pragma once

#include "messageonlywindow.h"

#include <optional>
#include <string>

// Keeps the clipboard's Unicode text as it was when made and puts it back
// when destroyed (or empties the clipboard if it held none), so that a test
// that writes the clipboard leaves the user's, or the next test's, alone.
class ClipboardTextGuard
{
public:
    ClipboardTextGuard();
    ~ClipboardTextGuard();
    ClipboardTextGuard(const ClipboardTextGuard &) = delete;
    ClipboardTextGuard &operator=(const ClipboardTextGuard &) = delete;

    // The clipboard's CF_UNICODETEXT now, up to its first NUL; nothing when
    // it holds none or cannot be opened.
    static std::optional<std::u16string> read();

private:
    MessageOnlyWindow m_owner;
    std::optional<std::u16string> m_saved;
};
