#include "uithreadqueue.h"

#include <memory>
#include <optional>
#include <utility>

void UiThreadQueue::post(std::function<void()> work) const
{
    auto queued = std::make_unique<std::function<void()>>(std::move(work));
    if (PostMessageW(m_window, Message, 0, reinterpret_cast<LPARAM>(queued.get())))
        static_cast<void>(queued.release()); // the window's now
}

void UiThreadQueue::run(LPARAM lParam)
{
    const std::unique_ptr<std::function<void()>> work(
        reinterpret_cast<std::function<void()> *>(lParam));
    if (work && *work)
        (*work)();
}

void UiThreadQueue::dropQueued() const
{
    // PeekMessage hands out WM_QUIT whatever the filter, and the window has
    // just posted one: it is put back for the loop to end on.
    std::optional<WPARAM> quit;
    MSG message;
    while (PeekMessageW(&message, m_window, Message, Message, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            quit = message.wParam;
        else if (message.message == Message)
            delete reinterpret_cast<std::function<void()> *>(message.lParam);
    }
    if (quit)
        PostQuitMessage(static_cast<int>(*quit));
}
