#pragma once

#include "httpclient.h"

#include <memory>
#include <string>

class CurlLibrary;

// HTTP through libcurl, one easy handle per exchange. The client holds
// libcurl from its first exchange until it is destroyed; the library is
// unloaded when no client holds it any more.
class CurlHttpClient final : public HttpClient
{
public:
    // An exchange started before anyone asks for its answer.
    class EarlyExchange;

    // Starts, on a thread of its own, loading libcurl and then the GET of
    // `url`, and returns at once: the program's first step, so that both
    // overlap the window's set-up on another core. The exchange keeps every
    // promise of get(), its time limits counted from its own start. The
    // exchange ends by itself; whoever holds it last waits for its end.
    static std::shared_ptr<EarlyExchange> startEarly(const std::string &url);

    // A client whose first get() of the early exchange's url takes that
    // exchange's answer, waiting for it if need be, instead of asking
    // again; every other get() asks anew.
    explicit CurlHttpClient(std::shared_ptr<EarlyExchange> early = nullptr);
    ~CurlHttpClient() override;

    HttpAnswer get(const std::string &url) override;

private:
    // The exchange itself, always asked anew.
    HttpAnswer exchange(const std::string &url);

    std::shared_ptr<CurlLibrary> m_curl;
    std::shared_ptr<EarlyExchange> m_early;
};
