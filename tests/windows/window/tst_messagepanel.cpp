// The message panel: lines added through OnMessage from the window's thread
// and from others (queued to the window's thread, UiThreadQueue), "Clean
// Text", and the two notices with their pauses.
#include "formtesting.h"

#include "messagecases.h"
#include "notices.h"
#include "uithreadqueue.h"
#include "widetext.h"

#include <commctrl.h>

#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::chrono::milliseconds timedClick(const TForm1 &form, Part part)
{
    const auto start = std::chrono::steady_clock::now();
    clickPart(form, part);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                                 - start);
}

// Adds lines from a thread of its own, the one way in for lines
// (FormBehaviour::OnMessage), and with them, if asked, work that holds
// `held` and counts in `ran` whether the window ran it.
struct PostingThread
{
    TForm1 *form;
    int count;
    std::shared_ptr<int> held = nullptr;
    std::shared_ptr<std::atomic<int>> ran = std::make_shared<std::atomic<int>>(0);

    static DWORD WINAPI run(void *parameter)
    {
        const auto *self = static_cast<const PostingThread *>(parameter);
        for (int i = 0; i < self->count; ++i) {
            self->form->OnMessage(toUtf16(i));
            if (self->held)
                self->form->queueOnUiThread([held = self->held, ran = self->ran] { ++*ran; });
        }
        return 0;
    }
    static std::u16string toUtf16(int i)
    {
        const std::string digits = "line " + std::to_string(i);
        return {digits.begin(), digits.end()};
    }
};

void runThread(PostingThread &posting)
{
    HANDLE thread = CreateThread(nullptr, 0, &PostingThread::run, &posting, 0, nullptr);
    REQUIRE(thread != nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

} // namespace

TEST_CASE_FIXTURE(ShownForm, "lines added on the window's thread")
{
    for (const MessageCase &row : MessageCases) {
        CAPTURE(std::string(row.name));
        SetWindowTextW(form->Memo1, toWide(row.panel).c_str());
        REQUIRE(panelText(*form) == row.panel);
        form->OnMessage(std::u16string(row.line));
        // There at once: no message had to be handled.
        CHECK(panelText(*form) == row.expected);
    }
    // One after another on an empty panel.
    SetWindowTextW(form->Memo1, L"");
    for (const std::u16string_view line : {u"A", u"B", u"C"})
        form->OnMessage(std::u16string(line));
    CHECK(panelText(*form) == u"A\r\nB\r\nC\r\n");
}

TEST_CASE_FIXTURE(ShownForm, "lines posted from another thread arrive in order")
{
    PostingThread posting{form, 300};
    runThread(posting);
    // Queued, not yet added: the other thread does not wait for the window.
    CHECK(panelText(*form).empty());

    std::u16string expected;
    for (int i = 0; i < posting.count; ++i)
        expected += PostingThread::toUtf16(i) + u"\r\n";
    CHECK(pumpUntil([&] { return panelText(*form) == expected; }));
}

TEST_CASE("lines posted to a window that is gone are dropped")
{
    HWND gone = nullptr;
    const auto held = std::make_shared<int>(0);
    std::shared_ptr<std::atomic<int>> ran;
    {
        ShownForm shown;
        gone = shown.window;
        // Still queued when the window is destroyed: freed with it, not run.
        PostingThread queued{shown.form, 50, held};
        ran = queued.ran;
        runThread(queued);
        CHECK(held.use_count() == 2 + queued.count); // here, the thread and each piece
    }
    REQUIRE(!IsWindow(gone));
    CHECK(held.use_count() == 1);
    CHECK(*ran == 0);

    // Queued after the window went: the post fails and the work is freed
    // at once, never run.
    const UiThreadQueue late(gone);
    for (int i = 0; i < 50; ++i)
        late.post([held, ran] { ++*ran; });
    pumpMessages();
    CHECK(held.use_count() == 1);
    CHECK(*ran == 0);
    CHECK(!IsWindow(gone));
}

TEST_CASE_FIXTURE(ShownForm, "Clean Text empties the panel of lines and typing alike")
{
    for (const std::u16string &before : {std::u16string(), std::u16string(u"typed\r\nby hand")}) {
        SetWindowTextW(form->Memo1, toWide(before).c_str());
        clickPart(*form, Part::btnClear);
        CHECK(panelText(*form).empty());
    }
}

TEST_CASE_FIXTURE(ShownForm, "the notices are written line by line with their pauses")
{
    struct Row
    {
        Part button;
        std::vector<std::u16string> lines;
        std::chrono::milliseconds pauses;
    };
    const std::vector<Row> rows{
        {Part::btnFlash, FlashNotice(), 300ms},
        {Part::btnBank, PaymentDetails(), 250ms},
    };
    for (const Row &row : rows) {
        CAPTURE(FormDesign::design(row.button).name);
        SetWindowTextW(form->Memo1, L"typed before the click");

        // Which lines each paint of the panel showed.
        struct Paints
        {
            std::vector<std::size_t> lineCounts;
            static LRESULT CALLBACK proc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self)
            {
                if (message == WM_PAINT) {
                    const std::u16string text = windowText(memo);
                    std::size_t lines = 0;
                    for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos;
                         at = text.find(u"\r\n", at + 2))
                        ++lines;
                    reinterpret_cast<Paints *>(self)->lineCounts.push_back(lines);
                }
                return DefSubclassProc(memo, message, wParam, lParam);
            }
        } paints;
        REQUIRE(
            SetWindowSubclass(form->Memo1, &Paints::proc, 1, reinterpret_cast<DWORD_PTR>(&paints)));
        const std::chrono::milliseconds took = timedClick(*form, row.button);
        RemoveWindowSubclass(form->Memo1, &Paints::proc, 1);

        CHECK(panelText(*form) == joinedLines(row.lines));
        // One 50 ms pause between two lines, none before the first or after
        // the last.
        CHECK(took >= row.pauses);
        CHECK(took < row.pauses + 2s); // generous: the machine may be busy
        // Each line was on the screen before the pause that follows it.
        for (std::size_t line = 1; line <= row.lines.size(); ++line) {
            CAPTURE(line);
            CHECK(std::find(paints.lineCounts.begin(), paints.lineCounts.end(), line)
                  != paints.lineCounts.end());
        }
    }
}

TEST_CASE_FIXTURE(ShownForm, "clicks made during a notice run after it in order")
{
    SUBCASE("Clean Text waits for the notice and then empties the panel")
    {
        PostMessageW(form->btnFlash, BM_CLICK, 0, 0);
        PostMessageW(form->btnClear, BM_CLICK, 0, 0);
        pumpMessages();
        CHECK(panelText(*form).empty());
    }
    SUBCASE("Flash after Bank leaves only the flash lines; the clipboard keeps the payment")
    {
        PostMessageW(form->btnBank, BM_CLICK, 0, 0);
        PostMessageW(form->btnFlash, BM_CLICK, 0, 0);
        pumpMessages();
        CHECK(panelText(*form) == joinedLines(FlashNotice()));
        CHECK(clipboardText() == joinedLines(PaymentDetails()));
    }
    SUBCASE("Bank twice holds the lines once")
    {
        PostMessageW(form->btnBank, BM_CLICK, 0, 0);
        PostMessageW(form->btnBank, BM_CLICK, 0, 0);
        pumpMessages();
        CHECK(panelText(*form) == joinedLines(PaymentDetails()));
        CHECK(clipboardText() == joinedLines(PaymentDetails()));
    }
}
