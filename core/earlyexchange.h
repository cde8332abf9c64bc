#pragma once

#include <atomic>
#include <string>

// The program's first exchange, started at its first step so that it runs
// while the window is being built, and answered to the lookup that asks for
// it. Each platform's client runs it its own way; what they share is whose
// answer it is: the first get() of its url takes it, once, and every other
// get(), of that url or another, asks anew. An early exchange is shared by
// every client made for the form, from any thread.
class EarlyExchange
{
public:
    explicit EarlyExchange(std::string url);
    virtual ~EarlyExchange() = default;
    EarlyExchange(const EarlyExchange &) = delete;
    EarlyExchange &operator=(const EarlyExchange &) = delete;

    const std::string &url() const { return m_url; }

    // Whether a get() of `url` takes this exchange's answer: true for the
    // first call with its url, false for every later one and any other url.
    bool claimFor(const std::string &url);

private:
    const std::string m_url;
    std::atomic<bool> m_claimed{false};
};
