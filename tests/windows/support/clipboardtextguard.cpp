/*
 * Saves the clipboard's Unicode text on construction and writes it back on destruction. Both ways
 * go through openClipboard(), which retries for about a second, and each successful open is paired
 * with a close. Only CF_UNICODETEXT is kept; other formats are not restored.
 */
#include "clipboardtextguard.h"

#include <algorithm>
#include <cstring>

namespace {

// Another test's process may hold the clipboard for a moment.
bool openClipboard(HWND owner)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        Sleep(10);
    }
    return false;
}

} // namespace

ClipboardTextGuard::ClipboardTextGuard()
    : m_saved(read())
{
}

ClipboardTextGuard::~ClipboardTextGuard()
{
    if (!openClipboard(m_owner.handle()))
        return;
    // Makes the window given on opening the clipboard's owner; without an owner,
    // SetClipboardData() would fail.
    EmptyClipboard();
    if (m_saved) {
        // Includes the terminating NUL the format requires: "Hi" takes (2 + 1) * 2 = 6 bytes.
        const std::size_t bytes = (m_saved->size() + 1) * sizeof(char16_t);
        if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void *chars = GlobalLock(block)) {
                std::memcpy(chars, m_saved->c_str(), bytes);
                GlobalUnlock(block);
                // On success the system owns the block, so it is freed only on failure.
                if (!SetClipboardData(CF_UNICODETEXT, block))
                    GlobalFree(block);
            } else {
                GlobalFree(block);
            }
        }
    }
    CloseClipboard();
}

std::optional<std::u16string> ClipboardTextGuard::read()
{
    if (!openClipboard(nullptr))
        return std::nullopt;
    std::optional<std::u16string> text;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *chars = static_cast<const char16_t *>(GlobalLock(block))) {
            // The block may be larger than the text, and its size bounds the search for the NUL.
            const std::size_t capacity = GlobalSize(block) / sizeof(char16_t);
            text.emplace(chars, std::find(chars, chars + capacity, u'\0'));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}
