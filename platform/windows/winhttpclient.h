#pragma once

#include "httpclient.h"

#include <memory>
#include <string>

// Plain-HTTP GETs over WinHTTP with the promises HttpClient states. WinHTTP
// alone keeps neither the IPv4-only rule nor, under Wine, the time limits;
// the exchange runs on a worker thread of its own so that the caller's wait
// ends at the limit whatever WinHTTP does. Abandoning the client ends that
// wait at once; the worker, left behind as at the limit, ends by its own
// time-outs or with the process.
class WinHttpClient final : public HttpClient
{
public:
    // One exchange on its worker thread, started before anyone asks for its
    // answer.
    class Exchange;

    // Starts the GET of `url` on its worker and returns at once: the
    // program's first step, so that the exchange runs on another core while
    // the window is being built. Null when `url` is not one this client
    // asks or no worker can be started.
    static std::shared_ptr<Exchange> startEarly(const std::string &url);

    // A client whose first get() of the early exchange's url takes that
    // exchange's answer, waiting for it if need be, instead of asking
    // again; every other get() makes an exchange of its own. The time
    // limit of a taken exchange counts from its start.
    explicit WinHttpClient(std::shared_ptr<Exchange> early = nullptr);
    ~WinHttpClient() override;
    WinHttpClient(const WinHttpClient &) = delete;
    WinHttpClient &operator=(const WinHttpClient &) = delete;

    HttpAnswer get(const std::string &url) override;
    void abandon() override;

private:
    std::shared_ptr<Exchange> m_early;
    // Set by abandon(): a manual-reset event, or null where none could be
    // made (the client then cannot be abandoned).
    void *m_abandoned;
};
