#pragma once

#include "httpclient.h"

// Plain-HTTP GETs over WinHTTP with the promises HttpClient states. WinHTTP
// alone keeps neither the IPv4-only rule nor, under Wine, the time limits;
// the exchange runs on a worker thread of its own so that the caller's wait
// ends at the limit whatever WinHTTP does.
class WinHttpClient final : public HttpClient
{
public:
    HttpAnswer get(const std::string &url) override;
};
