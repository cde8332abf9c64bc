#include "clipboardtext.h"

#include "clipboardmessages.h"

#include <algorithm>
#include <memory>

static_assert(sizeof(char16_t) == sizeof(WCHAR), "CF_UNICODETEXT holds UTF-16 code units");

namespace {

// The pause between two tries to open a clipboard that is taken: short
// beside a hold of a moment, long enough not to keep a core busy.
constexpr std::chrono::milliseconds OpenRetryStep{15};

// Opens the clipboard for `owner`, trying again while another program holds
// it, for up to ClipboardOpenWait; closes it on every way out, since while it
// stays open no other program can read or write it.
class OpenedClipboard
{
public:
    explicit OpenedClipboard(HWND owner)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point giveUp = Clock::now() + ClipboardOpenWait;
        for (;;) {
            m_open = OpenClipboard(owner) != FALSE;
            if (m_open)
                return;
            m_error = GetLastError();
            if (Clock::now() >= giveUp)
                return;
            Sleep(static_cast<DWORD>(OpenRetryStep.count()));
        }
    }
    ~OpenedClipboard()
    {
        if (m_open)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard &) = delete;
    OpenedClipboard &operator=(const OpenedClipboard &) = delete;

    bool isOpen() const { return m_open; }
    DWORD error() const { return m_error; }

private:
    bool m_open = false;
    DWORD m_error = ERROR_SUCCESS;
};

struct GlobalFreeDeleter
{
    void operator()(void *block) const { GlobalFree(block); }
};
using GlobalBlock = std::unique_ptr<void, GlobalFreeDeleter>;

struct LocalFreeDeleter
{
    void operator()(wchar_t *buffer) const { LocalFree(buffer); }
};

// The clipboard takes only movable global memory, and readers of
// CF_UNICODETEXT stop at the first NUL, so one must follow the text.
GlobalBlock unicodeTextBlock(std::u16string_view text)
{
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t)));
    if (!block)
        return {};
    auto *chars = static_cast<char16_t *>(GlobalLock(block.get()));
    if (!chars)
        return {};
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = u'\0';
    GlobalUnlock(block.get());
    return block;
}

} // namespace

std::u16string systemErrorText(DWORD error)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(buffer);
    if (length == 0 || !buffer)
        return {};
    std::u16string text(reinterpret_cast<const char16_t *>(buffer), length);
    text.erase(text.find_last_not_of(u" \t\r\n") + 1);
    return text;
}

std::optional<std::u16string> writeClipboardText(HWND owner, std::u16string_view text)
{
    // Made before the clipboard is opened, which is then held only for the
    // two calls that place it: another program waits for it meanwhile.
    GlobalBlock block = unicodeTextBlock(text);
    const OpenedClipboard clipboard(owner);
    if (!clipboard.isOpen())
        return ClipboardMessages::cannotOpen(systemErrorText(clipboard.error()));

    // Emptying also makes `owner` the clipboard's owner, which
    // SetClipboardData needs.
    if (!block || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, block.get()))
        return std::u16string(ClipboardMessages::OutOfResources);
    // The system owns the memory once SetClipboardData has taken it.
    static_cast<void>(block.release());
    return std::nullopt;
}
