// Writing the clipboard as the window's copies do, and what the user is
// told when another program holds it.
#include "clipboardtext.h"
#include "clipboardtextguard.h"
#include "doctestprinting.h"
#include "emulation.h"
#include "messageonlywindow.h"

#include <doctest/doctest.h>

#include <chrono>
#include <thread>

namespace {

// The system's text for an error, found here apart from the code under test.
std::u16string errorText(DWORD error)
{
    wchar_t text[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, DWORD(std::size(text)), nullptr);
    // The length leaves out the terminating NUL, and is 0 when the system has no text, which gives
    // an empty string. The cast works because wchar_t is 16 bits wide on Windows.
    std::u16string message(reinterpret_cast<const char16_t *>(text), length);
    // System messages end in a line break, which the message compared below does not have.
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r'))
        message.pop_back();
    return message;
}

// Another thread that opens the clipboard and keeps it open until told, or
// for `hold` milliseconds, as another program would.
class ClipboardHolder
{
public:
    // Both events are manual-reset, so one set before its waiter arrives still lets it through.
    explicit ClipboardHolder(DWORD hold = INFINITE)
        : m_opened(CreateEventW(nullptr, TRUE, FALSE, nullptr))
        , m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr))
        , m_thread([this, hold] {
            // The window is made on this thread because the clipboard has to be closed by the
            // thread that opened it.
            const MessageOnlyWindow window;
            // Written before m_opened is set, and the constructor waits for that event, so
            // isHolding() never races with this.
            m_holding = OpenClipboard(window.handle()) != FALSE;
            SetEvent(m_opened);
            // Ends at release() or after the hold, whichever comes first: with 50 the clipboard is
            // closed after about 50 ms without being told.
            WaitForSingleObject(m_release, hold);
            if (m_holding)
                CloseClipboard();
        })
    {
        WaitForSingleObject(m_opened, INFINITE);
    }
    ~ClipboardHolder()
    {
        // The thread waits on these handles, so it is joined before they are closed.
        release();
        CloseHandle(m_opened);
        CloseHandle(m_release);
    }
    ClipboardHolder(const ClipboardHolder &) = delete;
    ClipboardHolder &operator=(const ClipboardHolder &) = delete;

    bool isHolding() const { return m_holding; }
    void release()
    {
        SetEvent(m_release);
        // A test may release before the destructor does; the second call finds nothing to join.
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    HANDLE m_opened;
    HANDLE m_release;
    bool m_holding = false;
    // Declared last, so that it starts only once the events and m_holding that it uses are
    // initialised.
    std::thread m_thread;
};

} // namespace

TEST_CASE("text reads back from the clipboard exactly")
{
    const ClipboardTextGuard keep;
    const MessageOnlyWindow owner;
    REQUIRE(owner.handle());
    const std::u16string texts[] = {
        u"* T\u00e0i Kho\u1ea3n Ng\u00e2n H\u00e0ng Vi\u1ec7t Nam *\r\n"
        u"\u2022 Vietcombank: 0123456789\r\n",
        u"203.0.113.7",
        u"",
    };
    for (const std::u16string &text : texts) {
        INFO(doctest::utf16ForMessage(text));
        CHECK_FALSE(writeClipboardText(owner.handle(), text));
        CHECK(ClipboardTextGuard::read() == text);
    }
}

TEST_CASE("a clipboard held open elsewhere fails the write and keeps its text")
{
    const ClipboardTextGuard keep;
    const MessageOnlyWindow owner;
    REQUIRE(owner.handle());
    // Known text to find again after the failed write, which must not have emptied the clipboard.
    REQUIRE_FALSE(writeClipboardText(owner.handle(), u"old text"));

    ClipboardHolder holder;
    REQUIRE(holder.isHolding());
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::u16string> message = writeClipboardText(owner.handle(), u"new text");
    const auto waited = std::chrono::steady_clock::now() - start;
    REQUIRE(message);
    CHECK(*message == u"Cannot open clipboard: " + errorText(ERROR_ACCESS_DENIED));
    // It tried again for a second, the promised wait, written out here
    // rather than read from ClipboardOpenWait, and gave up then.
    using namespace std::chrono_literals;
    INFO("waited " << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()
                   << " ms");
    CHECK(waited >= 900ms);
    CHECK(waited < generousBound(2s));
    // The holder has to let go before the text can be read back.
    holder.release();

    CHECK(ClipboardTextGuard::read() == u"old text");
    CHECK_FALSE(writeClipboardText(owner.handle(), u"new text"));
    CHECK(ClipboardTextGuard::read() == u"new text");
}

TEST_CASE("a clipboard held for a moment elsewhere is written once it is free")
{
    const ClipboardTextGuard keep;
    const MessageOnlyWindow owner;
    REQUIRE(owner.handle());
    // Each hold is well under the second of retrying, so the write must outlast it.
    for (const DWORD hold : {50, 150, 400}) {
        CAPTURE(hold);
        REQUIRE_FALSE(writeClipboardText(owner.handle(), u"old text"));
        ClipboardHolder holder(hold);
        // Still true if the hold has already run out: it records that the clipboard was opened,
        // not that it is open now.
        REQUIRE(holder.isHolding());
        const std::optional<std::u16string> message =
            writeClipboardText(owner.handle(), u"new text");
        CHECK_FALSE(message);
        holder.release();
        CHECK(ClipboardTextGuard::read() == u"new text");
    }
}
