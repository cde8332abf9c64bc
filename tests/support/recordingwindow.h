#pragma once

#include "formwindow.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A window that only writes down what the form does to it: the form's
// behaviour tested without a toolkit. It keeps the parts' texts as a window
// would, logs each call in order ("append A\r\n", "pause 50", ...), and holds
// work queued to the UI thread until the test runs it, as an event loop
// would once the UI thread is free.
class RecordingWindow final : public FormWindow
{
public:
    std::u16string address;
    std::u16string panel;
    std::u16string clock{u"time"};
    // Every call that changes something or acts outside the window, in order.
    std::vector<std::u16string> log;
    std::vector<std::u16string> clipboard; // each text written, in order
    std::vector<std::u16string> links;
    std::vector<std::u16string> errorBoxes;
    // When set, every clipboard write is refused with this message.
    std::optional<std::u16string> refusal;
    // When set, called as the address box's text is set, as a window whose
    // box reports every change of its text (a Win32 edit control) would.
    std::function<void()> onAddressSet;

    void setAddressText(std::u16string_view text) override
    {
        address = text;
        record(u"address ", text);
        if (onAddressSet)
            onAddressSet();
    }
    std::u16string addressText() const override { return address; }
    std::u16string panelText() const override { return panel; }
    void appendToPanel(std::u16string_view text) override
    {
        panel += text;
        record(u"append ", text);
    }
    void clearPanel() override
    {
        panel.clear();
        record(u"clear", u"");
    }
    void setClockText(std::u16string_view text) override
    {
        clock = text;
        record(u"clock ", text);
    }
    void pause(std::chrono::milliseconds duration) override
    {
        const std::string digits = std::to_string(duration.count());
        record(u"pause ", std::u16string(digits.begin(), digits.end()));
    }
    std::optional<std::u16string> putOnClipboard(std::u16string_view text) override
    {
        record(u"clipboard ", text);
        if (refusal)
            return refusal;
        clipboard.emplace_back(text);
        return std::nullopt;
    }
    void openLink(std::u16string_view link) override
    {
        links.emplace_back(link);
        record(u"link ", link);
    }
    void showErrorBox(std::u16string_view message) override
    {
        errorBoxes.emplace_back(message);
        record(u"error ", message);
    }
    void queueOnUiThread(std::function<void()> work) override
    {
        const std::lock_guard lock(m_mutex);
        m_queued.push_back(std::move(work));
    }

    // How much work waits for the UI thread.
    std::size_t queued() const
    {
        const std::lock_guard lock(m_mutex);
        return m_queued.size();
    }

    // Runs the queued work in order, as the event loop would.
    void runQueued()
    {
        for (;;) {
            std::function<void()> work;
            {
                const std::lock_guard lock(m_mutex);
                if (m_queued.empty())
                    return;
                work = std::move(m_queued.front());
                m_queued.pop_front();
            }
            work();
        }
    }

private:
    void record(std::u16string_view what, std::u16string_view text)
    {
        std::u16string entry(what);
        entry += text;
        log.push_back(std::move(entry));
    }

    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_queued;
};
