#pragma once

#include "clockface.h"
#include "formlayout.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class BackgroundLookup;
class FormWindow;
class HttpClient;
class RegionalSettings;
class TextCodec;

// The services the form reaches the system through, made by the program's
// start and outliving the form.
struct FormServices
{
    // Makes the HTTP client of one lookup; the client serves that lookup
    // alone and is released when it has ended.
    std::function<std::unique_ptr<HttpClient>()> makeHttpClient;
    const TextCodec &codec;
    const RegionalSettings &regional;
    // "http://host/json", where the lookup asks for the public address.
    std::string addressServiceUrl;
    // The time on a clock that only goes forward, by which the lookup is
    // asked again; a test hands one it steps itself.
    std::function<std::chrono::steady_clock::time_point()> steadyNow = [] {
        return std::chrono::steady_clock::now();
    };
};

// What the form does: each handler of the window's events, the message
// panel's way of taking lines, the clock's tick and the lookup at creation.
// Both windows own one and forward their events to it; it decides, and
// tells the window what to show through FormWindow.
//
// A lookup at creation that gives no text (no network yet, a failed
// answer) is asked again on a thread of its own, at the timer's ticks when
// LookupRetry's schedule says, until one gives a text or the person types
// into the address box. One ask at a time; destroying the object ends the
// one under way.
//
// Everything runs on the UI thread, the thread that made the object, except
// OnMessage(), which may be called from any thread.
class FormBehaviour
{
public:
    FormBehaviour(FormWindow &window, FormServices services);
    ~FormBehaviour();
    FormBehaviour(const FormBehaviour &) = delete;
    FormBehaviour &operator=(const FormBehaviour &) = delete;

    // How the window reports a click on a part: the part's handler runs.
    // Parts without one take no action.
    void click(Part part);
    // The second press of a double click. A double click is one action:
    // the first press has opened, copied or written already.
    void doubleClick(Part part);

    // The handlers, named as on the form.
    void FormCreate();
    void Timer1Timer();
    void Label1Click();
    void LabelTimeClick();
    void Button1Click();
    void Button3Click();
    void btnFlashClick();
    void btnBankClick();
    void btnClearClick();
    // The address box's text changed. A window may report the changes made
    // through FormWindow::setAddressText as well, during that call; they are
    // told apart from the person's.
    void edtIPChange();

    // Adds `AMsg` as the new last line of the message panel. On the UI
    // thread the line is there when this returns; from any other thread it
    // is queued to the UI thread, lines keeping the order they were posted
    // in, and the caller does not wait.
    void OnMessage(std::u16string_view AMsg);

    // A clock tick at an instant, milliseconds since 1970-01-01 UTC: the
    // clock line changes when the text for that instant differs from the
    // one shown, once a second.
    void tick(std::int64_t msecsSinceEpoch);

private:
    void writeAddress(std::u16string_view text);
    void askAgainWhenDue();
    void waitBeforeAskingAgain(std::chrono::milliseconds wait);
    void appendLine(std::u16string_view line);
    void writeNotice(const std::vector<std::u16string> &lines);
    void copyToClipboard(std::u16string_view text);

    FormWindow &m_window;
    FormServices m_services;
    ClockFace m_clock;
    std::thread::id m_uiThread;

    // The ask under way, until its text is taken.
    std::unique_ptr<BackgroundLookup> m_asking;
    // When the next ask is due; nothing while one is under way and once no
    // more will be made.
    std::optional<std::chrono::steady_clock::time_point> m_nextAsk;
    // The wait that came before the last ask or the one due.
    std::chrono::milliseconds m_lastWait{0};
    bool m_writingAddress = false;
    bool m_addressEdited = false;
};
