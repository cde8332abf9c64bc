#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the form's behaviour (formbehaviour.h) needs of a window: the parts
// it writes and reads, and what only the window's toolkit can do. Each
// window implements it with its own controls; the behaviour decides, the
// window draws and forwards. Every call but queueOnUiThread() comes on the
// UI thread.
class FormWindow
{
public:
    virtual ~FormWindow() = default;

    // The address box's text.
    virtual void setAddressText(std::u16string_view text) = 0;
    virtual std::u16string addressText() const = 0;

    // The message panel's whole text, every line break as CR LF.
    virtual std::u16string panelText() const = 0;
    // Adds `text` (CR LF line breaks) at the end of the panel and paints
    // the panel before returning: a notice is written while the UI thread
    // is held, so the panel would otherwise show nothing until the end.
    virtual void appendToPanel(std::u16string_view text) = 0;
    // Empties the panel: no lines, no text.
    virtual void clearPanel() = 0;

    // The clock line's text; set only when it changes.
    virtual void setClockText(std::u16string_view text) = 0;

    // Holds the UI thread for `duration`. Input made meanwhile waits in the
    // queue and is handled afterwards, in order.
    virtual void pause(std::chrono::milliseconds duration) = 0;

    // Replaces the clipboard's content with `text`, written on the window's
    // behalf. Nothing on success, otherwise the platform's message
    // (clipboardmessages.h).
    virtual std::optional<std::u16string> putOnClipboard(std::u16string_view text) = 0;

    // Hands an https link to the desktop's default browser, on the window's
    // behalf. A link that cannot be opened does nothing.
    virtual void openLink(std::u16string_view link) = 0;

    // The program's error box: an error sign, the program's title as
    // caption and `message` as its text. Returns when it has been closed.
    virtual void showErrorBox(std::u16string_view message) = 0;

    // Runs `work` on the UI thread later, after whatever was queued before
    // it, and returns at once. Called from any thread. Work still queued
    // when the window goes is dropped unrun.
    virtual void queueOnUiThread(std::function<void()> work) = 0;
};
