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
    CurlHttpClient();
    ~CurlHttpClient() override;

    HttpAnswer get(const std::string &url) override;

private:
    std::shared_ptr<CurlLibrary> m_curl;
};
