// Winsock 2 before anything includes windows.h, which would bring the old
// Winsock's declarations.
#include <winsock2.h>

#include "formtesting.h"

#include "loopbackserver.h"
#include "messageloop.h"
#include "widetext.h"
#include "winsocksession.h"

#include <doctest/doctest.h>

#include <cstring>
#include <memory>
#include <utility>

namespace {

// Exit code of the last WM_QUIT that pumpMessages() removed, kept until takeQuit() fetches it. A
// later WM_QUIT overwrites it.
std::optional<WPARAM> lastQuit;

// The dialog class, "#32770", is the message box's.
BOOL CALLBACK findMessageBox(HWND window, LPARAM found)
{
    // Longer class names are cut to 15 characters, which cannot make them equal to the six of
    // "#32770".
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND *>(found) = window;
        // FALSE ends the enumeration, so the first visible match is the one reported.
        return FALSE;
    }
    return TRUE;
}

} // namespace

void pumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is recorded instead of dispatched, and the loop goes on until the queue is
        // empty.
        if (message.message == WM_QUIT) {
            lastQuit = message.wParam;
            continue;
        }
        dispatchQueuedMessage(message);
    }
}

// Pumps and tests the condition before looking at the clock, so even a limit of zero gives one
// full pass.
bool pumpUntil(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pumpMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Returns early when a message arrives. The 10 ms cap lets done() notice changes that come
        // without one, such as those made by another thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void pumpFor(std::chrono::milliseconds duration)
{
    pumpUntil([] { return false; }, duration);
}

std::optional<WPARAM> takeQuit()
{
    // Fetching also clears the value, so a second call gives nothing until another WM_QUIT is
    // pumped.
    return std::exchange(lastQuit, std::nullopt);
}

// Lets the system pick a free port, notes it and closes the socket without ever listening.
// Connections there are refused as long as no other program takes the port.
std::string refusedServiceUrl()
{
    const WinsockSession winsock;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    REQUIRE(bind(listener, reinterpret_cast<sockaddr *>(&address), length) == 0);
    // Replaces the zero port passed to bind() with the one the system chose.
    REQUIRE(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0);
    closesocket(listener);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/json";
}

BuiltForm::BuiltForm(const std::string &serviceUrl)
    : window(TForm1::Create(system.forForm(serviceUrl)))
    , form(TForm1::FromHandle(window))
{
    REQUIRE(window != nullptr);
    REQUIRE(form != nullptr);
}

BuiltForm::~BuiltForm()
{
    // A case may have closed the window itself, so the handle is checked first.
    if (IsWindow(window))
        DestroyWindow(window);
    // The window posts WM_QUIT as it goes; the next case starts without it.
    pumpMessages();
    takeQuit();
}

struct AddressService::Server
{
    LoopbackServer server{
        ScriptedReply::response(200, "application/json; charset=utf-8", R"({"ip":"203.0.113.7"})")};
};

AddressService::AddressService()
    : m_server(std::make_unique<Server>())
{
}

AddressService::~AddressService() = default;

std::string AddressService::url() const
{
    return m_server->server.url();
}

// The address service has to be constructed before BuiltForm, because url() reads the port of a
// server that already exists.
ShownForm::ShownForm()
    : BuiltForm(AddressService::url())
{
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetForegroundWindow(window);
    // Focus on btnFlash is the sign that the form is ready for input; messages are pumped while
    // waiting for it.
    REQUIRE(pumpUntil([this] { return GetFocus() == form->btnFlash; }));
}

std::u16string textOf(HWND control)
{
    return windowText(control);
}

std::u16string panelText(const TForm1 &form)
{
    return windowText(form.Memo1);
}

// The last line gets a line break too: "a" and "b" give "a\r\nb\r\n", and an empty list gives an
// empty text.
std::u16string joinedLines(const std::vector<std::u16string> &lines)
{
    std::u16string text;
    for (const std::u16string &line : lines)
        text += line + u"\r\n";
    return text;
}

void mouseMessage(HWND control, UINT message, std::optional<POINT> at)
{
    // Without a position the middle of the client area is used: 80 by 24 pixels gives (40, 12).
    if (!at) {
        RECT client;
        GetClientRect(control, &client);
        at = POINT{(client.right - client.left) / 2, (client.bottom - client.top) / 2};
    }
    // The parameter tells which buttons are down after the event, so a release reports none.
    const WPARAM buttons = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    SendMessageW(control, message, buttons, MAKELPARAM(at->x, at->y));
}

void doubleClickPart(const TForm1 &form, Part part)
{
    HWND control = form.part(part);
    // Windows reports the second press of a double click as WM_LBUTTONDBLCLK in place of another
    // WM_LBUTTONDOWN.
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        mouseMessage(control, message);
}

void clickPart(const TForm1 &form, Part part)
{
    HWND control = form.part(part);
    // BM_CLICK has the button go through press and release itself and notify its parent. Other
    // parts get the two mouse messages directly.
    if (FormDesign::design(part).kind == PartKind::Button) {
        SendMessageW(control, BM_CLICK, 0, 0);
        return;
    }
    RECT client;
    GetClientRect(control, &client);
    const LPARAM middle =
        MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(control, WM_LBUTTONUP, 0, middle);
}

std::optional<std::u16string> clipboardText()
{
    // Another thread of the program may still be closing it.
    bool open = false;
    // A hundred tries 10 ms apart allow about a second.
    for (int attempt = 0; attempt < 100 && !open; ++attempt) {
        open = OpenClipboard(nullptr) != FALSE;
        if (!open)
            Sleep(10);
    }
    REQUIRE(open);
    std::optional<std::u16string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The block may be larger than the text, so this is only an upper bound; the text ends at
        // the first null. Without a null in the block the result stays empty, as it does when the
        // clipboard has no Unicode text.
        const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
        if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::wstring_view stored(chars, capacity);
            const std::size_t end = stored.find(L'\0');
            if (end != std::wstring_view::npos)
                text = fromWide(stored.substr(0, end));
            // Only unlocked, not freed: the block belongs to the clipboard.
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void setClipboardText(std::u16string_view text)
{
    REQUIRE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::wstring wide = toWide(text);
    // SetClipboardData needs movable memory, and the text needs its terminating null: "abc" takes
    // 8 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    REQUIRE(block != nullptr);
    std::memcpy(GlobalLock(block), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    // On success the system owns the block, so it is freed here only on failure.
    if (!SetClipboardData(CF_UNICODETEXT, block))
        GlobalFree(block);
    CloseClipboard();
}

// The clipboard is opened on a separate thread, so the calling thread meets it as taken by someone
// else. The wait ends once the thread has tried, whether or not it succeeded.
ClipboardHolder::ClipboardHolder()
    : m_opened(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    , m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    , m_thread(CreateThread(nullptr, 0, &ClipboardHolder::hold, this, 0, nullptr))
{
    // Bounded, so that a thread that never gets going fails the case
    // instead of hanging the run.
    if (m_thread)
        WaitForSingleObject(m_opened, 10'000);
}

ClipboardHolder::~ClipboardHolder()
{
    // The thread waits on m_release, so it must have ended before the events are closed.
    release();
    CloseHandle(m_opened);
    CloseHandle(m_release);
}

// Returns after the thread has ended, so its hold on the clipboard is over by then. Further calls
// do nothing, which lets a case release early and the destructor call it again.
void ClipboardHolder::release()
{
    if (!m_thread)
        return;
    SetEvent(m_release);
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

DWORD WINAPI ClipboardHolder::hold(void *parameter)
{
    auto *self = static_cast<ClipboardHolder *>(parameter);
    // Written before m_opened is set, so a constructor woken by that event leaves behind a settled
    // m_holding.
    self->m_holding = OpenClipboard(nullptr) != FALSE;
    SetEvent(self->m_opened);
    WaitForSingleObject(self->m_release, INFINITE);
    // The clipboard has to be closed by the thread that opened it.
    if (self->m_holding)
        CloseClipboard();
    return 0;
}

// A message box keeps its own thread busy until it is answered, so the watching is done from
// another one.
MessageBoxCloser::MessageBoxCloser(DWORD thread)
    : m_watched(thread)
    , m_thread(CreateThread(nullptr, 0, &MessageBoxCloser::watch, this, 0, nullptr))
{
}

MessageBoxCloser::~MessageBoxCloser()
{
    stop();
}

// Waits for the watching thread before reading m_seen, which that thread fills without a lock.
// Later calls return the same list.
std::vector<MessageBoxCloser::Seen> MessageBoxCloser::stop()
{
    if (m_thread) {
        m_stopping = true;
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
    return m_seen;
}

DWORD WINAPI MessageBoxCloser::watch(void *parameter)
{
    auto *self = static_cast<MessageBoxCloser *>(parameter);
    // Bounded, so that a case that never stops it fails instead of hanging.
    for (int round = 0; round < 6000 && !self->m_stopping; ++round) {
        HWND box = nullptr;
        EnumThreadWindows(self->m_watched, findMessageBox, reinterpret_cast<LPARAM>(&box));
        if (!box) {
            Sleep(10);
            continue;
        }
        Seen seen;
        seen.caption = windowText(box);
        // The message text is the static control with ID 0xFFFF, in
        // Windows' message box and Wine's alike.
        seen.text = windowText(GetDlgItem(box, 0xFFFF));
        seen.owner = GetWindow(box, GW_OWNER);
        // System icons are shared, so loading IDI_ERROR again gives the same handle and comparing
        // handles is enough.
        const HICON error = LoadIconW(nullptr, IDI_ERROR);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON
                && reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == error)
                seen.errorIcon = true;
        }
        self->m_seen.push_back(seen);
        // Acts like a press of OK. It is posted, so this thread does not wait for the box to
        // handle it.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        // Gone before the next look, so that it is not read twice.
        for (int wait = 0; wait < 1000 && IsWindow(box) && IsWindowVisible(box); ++wait)
            Sleep(10);
    }
    return 0;
}

ClipboardHoldingProgram::ClipboardHoldingProgram(std::chrono::milliseconds hold)
{
    // Beside the test program.
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means that the path was cut off.
    REQUIRE((length > 0 && length < MAX_PATH));
    std::wstring program(path, length);
    program.replace(program.find_last_of(L'\\') + 1, std::wstring::npos, L"clipboardholder.exe");

    // Set by the program once it holds the clipboard.
    static LONG made = 0;
    // The process ID separates test programs running at once, the counter the objects within one:
    // process 4321 ends its first name in "4321.1".
    const std::wstring eventName = L"shop-helper-test.clipboard-held."
                                   + std::to_wstring(GetCurrentProcessId()) + L"."
                                   + std::to_wstring(InterlockedIncrement(&made));
    // Must exist before the program starts, since the program only opens the event and gives up if
    // it is not there.
    HANDLE holding = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    REQUIRE(holding != nullptr);
    // CreateProcessW may write into the command line, so it is a modifiable string; the quotes
    // keep a path with spaces in one argument.
    std::wstring commandLine =
        L"\"" + program + L"\" " + std::to_wstring(hold.count()) + L" " + eventName;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                                        FALSE, 0, nullptr, nullptr, &startup, &m_process)
                         != FALSE;
    if (started) {
        // Waiting on the process too ends the wait when the program fails early. Only the event,
        // at index 0, makes m_held true.
        const HANDLE either[] = {holding, m_process.hProcess};
        m_held = WaitForMultipleObjects(2, either, FALSE, 30'000) == WAIT_OBJECT_0;
    }
    // Closed before the check below, which leaves the constructor by an exception if the start
    // failed.
    CloseHandle(holding);
    REQUIRE(started);
}

ClipboardHoldingProgram::~ClipboardHoldingProgram()
{
    waitForEnd();
}

void ClipboardHoldingProgram::waitForEnd()
{
    if (!m_process.hProcess)
        return;
    // A program still running after 30 seconds is ended by force.
    if (WaitForSingleObject(m_process.hProcess, 30'000) != WAIT_OBJECT_0)
        TerminateProcess(m_process.hProcess, 1);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
    // Cleared handles make a second call, such as the destructor's, return at once.
    m_process = {};
}
