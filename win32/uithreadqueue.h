#pragma once

#include <windows.h>

#include <functional>

// Work handed to a window's thread from any other, as a message posted to
// the window: messages posted to one window arrive in the order posted, so
// the work runs in that order. Each piece is a heap object that the message
// owns; it is freed when the window runs it, when the post fails (the window
// is gone), or when the window goes first (dropQueued).
class UiThreadQueue final
{
public:
    // The message the work arrives as; its lParam owns a std::function<void()>.
    static constexpr UINT Message = WM_APP + 2;

    explicit UiThreadQueue(HWND window)
        : m_window(window)
    {
    }

    // Queues `work` to the window's thread and returns at once, from any
    // thread. Work for a window that is gone is dropped.
    void post(std::function<void()> work) const;

    // Runs the work that a Message carries, on the window's thread.
    static void run(LPARAM lParam);

    // Frees the work still queued without running it; for the window's
    // last message (WM_NCDESTROY).
    void dropQueued() const;

private:
    HWND m_window;
};
