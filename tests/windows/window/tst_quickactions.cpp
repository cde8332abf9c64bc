// The clipboard copies (Copy ip, the clock line, Bank), the error box of a
// clipboard that another program holds, and the two links.
#include "clipboardmessages.h"
#include "formtesting.h"

#include "clipboardtext.h"
#include "emulation.h"
#include "errorbox.h"
#include "notices.h"
#include "shopprofile.h"
#include "widetext.h"

#include <doctest/doctest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

std::u16string paymentText()
{
    return joinedLines(PaymentDetails());
}

// A click and what the clipboard holds after it.
struct CopyRow
{
    std::string_view name;
    std::function<void(TForm1 &)> prepare;
    Part clicked;
    std::function<std::u16string()> expected;
};

const std::vector<CopyRow> &copyRows()
{
    static const std::vector<CopyRow> rows{
        {"Copy ip copies the looked-up address", [](TForm1 &) {}, Part::Button1,
         [] { return std::u16string(ServedAddress); }},
        {"Copy ip copies the address as edited",
         [](TForm1 &form) { SetWindowTextW(form.edtIP, L"198.51.100.23"); }, Part::Button1,
         [] { return std::u16string(u"198.51.100.23"); }},
        {"Copy ip with an empty box copies the empty text",
         [](TForm1 &form) { SetWindowTextW(form.edtIP, L""); }, Part::Button1,
         [] { return std::u16string(); }},
        {"a click on the clock line copies the host name", [](TForm1 &) {}, Part::LabelTime,
         [] { return std::u16string(ShopProfile::ClipboardHost); }},
        {"Bank copies the payment details", [](TForm1 &) {}, Part::btnBank, paymentText},
        {"Bank after typing copies the six lines alone",
         [](TForm1 &form) { SetWindowTextW(form.Memo1, L"typed by hand"); }, Part::btnBank,
         paymentText},
    };
    return rows;
}

// A file of the Unix side, through Wine's drive Z:, which is the root.
std::string windowsPathOf(const std::string &unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char &c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

std::string readUnixFile(const std::string &path)
{
    std::ifstream file(windowsPathOf(path), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string utf8(std::u16string_view text)
{
    return std::string(text.begin(), text.end()); // the links are ASCII
}

} // namespace

TEST_CASE_FIXTURE(ShownForm, "clicks that copy to the clipboard")
{
    for (const CopyRow &row : copyRows()) {
        CAPTURE(row.name);
        setClipboardText(u"held before the click");
        row.prepare(*form);
        const std::u16string clock = textOf(form->LabelTime);
        clickPart(*form, row.clicked);
        CHECK(clipboardText() == row.expected());
        // A click on the clock line leaves what it shows alone.
        CHECK(textOf(form->LabelTime) == clock);
    }
}

TEST_CASE_FIXTURE(ShownForm, "a double click copies once")
{
    // The clipboard's sequence number counts its changes: a double click
    // must change it as often as one click does.
    for (const Part clicked : {Part::Button1, Part::LabelTime, Part::btnBank}) {
        CAPTURE(FormDesign::design(clicked).name);
        const DWORD beforeClick = GetClipboardSequenceNumber();
        clickPart(*form, clicked);
        const DWORD oneClick = GetClipboardSequenceNumber() - beforeClick;
        REQUIRE(oneClick > 0);
        const DWORD beforeDouble = GetClipboardSequenceNumber();
        doubleClickPart(*form, clicked);
        CHECK(GetClipboardSequenceNumber() - beforeDouble == oneClick);
    }
}

TEST_CASE_FIXTURE(ShownForm, "a label acts when the button comes up over it")
{
    HWND label = form->LabelTime;
    RECT client;
    GetClientRect(label, &client);
    const POINT inside{client.right / 2, client.bottom / 2};
    const POINT outside{client.right / 2, client.bottom + 20};
    struct Row
    {
        std::string_view name;
        std::vector<std::pair<UINT, POINT>> messages;
        bool copies;
    };
    const std::vector<Row> rows{
        {"down and up over the label", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}}, true},
        {"down alone does nothing yet", {{WM_LBUTTONDOWN, inside}}, false},
        {"up away from the label cancels",
         {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, outside}},
         false},
        {"up without a down on the label", {{WM_LBUTTONUP, inside}}, false},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        setClipboardText(u"held before the click");
        for (const auto &[message, at] : row.messages)
            mouseMessage(label, message, at);
        const std::u16string expected =
            row.copies ? std::u16string(ShopProfile::ClipboardHost) : u"held before the click";
        CHECK(clipboardText() == expected);
        // Whatever is left pressed ends with the row.
        mouseMessage(label, WM_LBUTTONUP, outside);
    }
}

TEST_CASE_FIXTURE(ShownForm, "a clipboard held by another program shows the error box")
{
    // Windows refuses a clipboard that another thread has open with
    // ERROR_ACCESS_DENIED, and the box adds a full stop unless the system's
    // text ends with one.
    const std::u16string message =
        withFullStop(u"Cannot open clipboard: " + systemErrorText(ERROR_ACCESS_DENIED));
    for (const Part clicked : {Part::Button1, Part::LabelTime, Part::btnBank}) {
        CAPTURE(FormDesign::design(clicked).name);
        setClipboardText(u"held before the click");
        SetWindowTextW(form->Memo1, L"");
        std::vector<MessageBoxCloser::Seen> boxes;
        {
            ClipboardHolder holder;
            REQUIRE(holder.holding());
            MessageBoxCloser closer(GetCurrentThreadId());
            clickPart(*form, clicked);
            boxes = closer.stop();
        }
        REQUIRE(boxes.size() == 1);
        const MessageBoxCloser::Seen *seen = &boxes.front();
        CHECK(seen->caption == u"shop-helper");
        CHECK(seen->text == message);
        CHECK(seen->text.ends_with(u'.'));
        CHECK(!seen->text.ends_with(u".."));
        CHECK(seen->errorIcon);
        CHECK(seen->owner == window);
        // Nothing else changed: the clipboard, the address, the panel.
        CHECK(clipboardText() == u"held before the click");
        CHECK(textOf(form->edtIP) == ServedAddress);
        CHECK(panelText(*form) == (clicked == Part::btnBank ? paymentText() : u""));
    }
}

// Clipboard history, remote-support and remote-desktop programs open the
// clipboard for a moment after every change; a copy made meanwhile waits for
// it, for about a second, and shows the error box only for a hold that
// outlasts that.
TEST_CASE_FIXTURE(ShownForm, "a copy waits for a clipboard that another program holds a moment")
{
    struct Row
    {
        std::string_view name;
        std::chrono::milliseconds hold;
        bool copies;
    };
    const std::vector<Row> rows{
        {"held 50 ms", 50ms, true},
        {"held 150 ms", 150ms, true},
        {"held 400 ms", 400ms, true},
        // Twice the promised second, written out rather than read from
        // ClipboardOpenWait. "Bank" writes its six lines before it copies,
        // which takes seconds under emulation: there the hold is longer, so
        // that it still holds when the copy begins.
        {"held past the wait", underEmulation() ? 8s : 2s, false},
    };
    struct Copy
    {
        Part clicked;
        std::u16string expected;
    };
    const std::vector<Copy> copies{
        {Part::Button1, std::u16string(ServedAddress)},
        {Part::LabelTime, std::u16string(ShopProfile::ClipboardHost)},
        {Part::btnBank, paymentText()},
    };
    const std::u16string message =
        withFullStop(u"Cannot open clipboard: " + systemErrorText(ERROR_ACCESS_DENIED));
    for (const Row &row : rows) {
        for (const Copy &copy : copies) {
            CAPTURE(row.name);
            CAPTURE(FormDesign::design(copy.clicked).name);
            setClipboardText(u"held before the click");
            SetWindowTextW(form->Memo1, L"");
            std::vector<MessageBoxCloser::Seen> boxes;
            {
                ClipboardHoldingProgram other(row.hold);
                REQUIRE(other.held());
                MessageBoxCloser closer(GetCurrentThreadId());
                clickPart(*form, copy.clicked);
                boxes = closer.stop();
            }
            if (row.copies) {
                CHECK(boxes.empty());
                CHECK(clipboardText() == copy.expected);
            } else {
                // Once, with the text it has always had.
                REQUIRE(boxes.size() == 1);
                CHECK(boxes.front().text == message);
                CHECK(clipboardText() == u"held before the click");
            }
            // The address box and the panel keep their texts either way.
            CHECK(textOf(form->edtIP) == ServedAddress);
            CHECK(panelText(*form) == (copy.clicked == Part::btnBank ? paymentText() : u""));
        }
    }
}

TEST_CASE_FIXTURE(ShownForm, "the title and Usb 1.9.7 open their links with the shell")
{
    // Wine hands an https link to xdg-open; the test puts one first on PATH
    // that writes down each link it is given.
    char log[MAX_PATH] = {};
    REQUIRE(GetEnvironmentVariableA("SHOP_HELPER_LINK_LOG", log, MAX_PATH) > 0);
    const std::string logPath(log);
    std::ofstream(windowsPathOf(logPath), std::ios::trunc).close();
    struct Row
    {
        Part clicked;
        std::u16string_view link;
    };
    std::string expected;
    for (const Row row : {Row{Part::Label1, ShopProfile::ShopSiteLink},
                          Row{Part::Button3, ShopProfile::UsbFileLink}}) {
        CAPTURE(FormDesign::design(row.clicked).name);
        const std::u16string panel = panelText(*form);
        clickPart(*form, row.clicked);
        expected += utf8(row.link) + "\n";
        CHECK(pumpUntil([&] { return readUnixFile(logPath) == expected; }, 10s));
        CHECK(panelText(*form) == panel);
        // A double click opens the link once, not twice.
        doubleClickPart(*form, row.clicked);
        expected += utf8(row.link) + "\n";
        CHECK(pumpUntil([&] { return readUnixFile(logPath) == expected; }, 10s));
        pumpFor(1s);
        CHECK(readUnixFile(logPath) == expected);
    }
}
