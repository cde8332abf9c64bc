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

    // Starts, on a thread of its own, loading libcurl and then the GET of
    // `url`, and returns at once. The first get() of that same url, by any
    // client, takes this exchange's answer (waiting for it if need be)
    // instead of asking again; later ones ask anew. The exchange keeps
    // every promise of get(), its time limits counted from its own start.
    // Does nothing while an earlier one has not been taken.
    static void startEarly(const std::string &url);

private:
    // The exchange itself, always asked anew.
    HttpAnswer exchange(const std::string &url);

    std::shared_ptr<CurlLibrary> m_curl;
};
