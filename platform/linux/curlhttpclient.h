#pragma once

#include "httpclient.h"

#include <atomic>
#include <memory>
#include <string>

class CurlLibrary;

// HTTP through libcurl, one easy handle per exchange. The client holds
// libcurl from its first exchange until it is destroyed; the library is
// unloaded when no client holds it any more.
//
// An abandoned exchange ends at libcurl's next call of its progress
// function, which comes at least once a second whatever the peer does.
class CurlHttpClient final : public HttpClient
{
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    HttpAnswer get(const std::string &url) override;
    void abandon() override;

private:
    std::shared_ptr<CurlLibrary> m_curl;
    std::atomic<bool> m_abandoned{false};
};
