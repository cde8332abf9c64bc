#pragma once

#include "systemservices.h"
#include "tform1.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the window tests share: a window built against a real service on
// 127.0.0.1, a message pump like the program's, and readers of what the
// window shows and copies.

using namespace std::chrono_literals;

// The address the fixtures' service answers with.
inline constexpr std::u16string_view ServedAddress = u"203.0.113.7";

// Handles every queued message as the program's loop does (IsDialogMessage
// first), without waiting. A WM_QUIT is taken out and remembered.
void pumpMessages();

// Pumps until `done` holds or `limit` has passed; whether it held.
bool pumpUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = 5s);

// Pumps for a while, whatever happens.
void pumpFor(std::chrono::milliseconds duration);

// The exit code of the last WM_QUIT the pump took out since the last call.
std::optional<WPARAM> takeQuit();

// A URL on 127.0.0.1 where nothing listens: a port the system gave out a
// moment ago and that has been closed again.
std::string refusedServiceUrl();

// A window made by TForm1::Create, destroyed with the guard. Not shown.
class BuiltForm
{
public:
    explicit BuiltForm(const std::string &serviceUrl);
    ~BuiltForm();
    BuiltForm(const BuiltForm &) = delete;
    BuiltForm &operator=(const BuiltForm &) = delete;

    // The program's services, made before the window and outliving it.
    const SystemServices system;
    HWND window = nullptr;
    TForm1 *form = nullptr;
};

// A service on 127.0.0.1 that answers every lookup with ServedAddress.
class AddressService
{
public:
    AddressService();
    ~AddressService();
    std::string url() const;

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};

// The fixture most cases share: the window built against AddressService,
// shown and active, the focus on its first part.
class ShownForm : private AddressService, public BuiltForm
{
public:
    ShownForm();
};

// The message panel's whole text.
std::u16string panelText(const TForm1 &form);

// The panel's text after these lines were added to an empty panel, as it
// reads back (and "Bank" copies it): each line followed by CR LF.
std::u16string joinedLines(const std::vector<std::u16string> &lines);

// A control's text.
std::u16string textOf(HWND control);

// Clicks a part as a mouse click would: BM_CLICK for a button, the left
// button down and up in the middle of a label. Returns when the handler has
// run.
void clickPart(const TForm1 &form, Part part);

// Sends a left-button message to a part, at `at` in its client area (its
// middle when not given), as the mouse would.
void mouseMessage(HWND control, UINT message, std::optional<POINT> at = std::nullopt);

// A double click on a part, as Windows delivers one to a window whose class
// takes double clicks: down, up, the second press as WM_LBUTTONDBLCLK, up.
void doubleClickPart(const TForm1 &form, Part part);

// The clipboard's CF_UNICODETEXT up to its terminating NUL; nothing when it
// holds none.
std::optional<std::u16string> clipboardText();

// Puts a text on the clipboard for a case to start from.
void setClipboardText(std::u16string_view text);

// Keeps the clipboard open on a thread of its own, as another program that
// is slow to close it would, until released or destroyed.
class ClipboardHolder
{
public:
    ClipboardHolder();
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder &) = delete;
    ClipboardHolder &operator=(const ClipboardHolder &) = delete;

    bool holding() const { return m_holding; }
    void release();

private:
    static DWORD WINAPI hold(void *self);
    HANDLE m_opened;
    HANDLE m_release;
    bool m_holding = false;
    HANDLE m_thread;
};

// Watches, from a thread of its own, for the message boxes that a thread
// shows, reads each and closes it with its OK button, as the person would,
// until stopped.
class MessageBoxCloser
{
public:
    struct Seen
    {
        std::u16string caption;
        std::u16string text;
        HWND owner = nullptr;
        bool errorIcon = false;
    };

    explicit MessageBoxCloser(DWORD thread);
    ~MessageBoxCloser();
    MessageBoxCloser(const MessageBoxCloser &) = delete;
    MessageBoxCloser &operator=(const MessageBoxCloser &) = delete;

    // Stops watching and returns every box it closed, in order. A box is
    // modal: one that a call on the watched thread showed was closed by the
    // time the call returned.
    std::vector<Seen> stop();

private:
    static DWORD WINAPI watch(void *self);
    DWORD m_watched;
    std::atomic<bool> m_stopping{false};
    std::vector<Seen> m_seen;
    HANDLE m_thread;
};

// Another program that holds the clipboard open for a while, as clipboard
// history and remote-support programs do after each change: a process of
// its own (clipboardholder.exe) that opens the clipboard, waits `hold` and
// closes it. Made once the clipboard is held; destroyed once the process
// has ended.
class ClipboardHoldingProgram
{
public:
    explicit ClipboardHoldingProgram(std::chrono::milliseconds hold);
    ~ClipboardHoldingProgram();
    ClipboardHoldingProgram(const ClipboardHoldingProgram &) = delete;
    ClipboardHoldingProgram &operator=(const ClipboardHoldingProgram &) = delete;

    // Whether it opened the clipboard and holds it (or held it).
    bool held() const { return m_held; }
    // Waits until it has closed the clipboard and ended.
    void waitForEnd();

private:
    PROCESS_INFORMATION m_process{};
    bool m_held = false;
};
