#pragma once

#include "httpclient.h"

// HTTP through libcurl, one easy handle per exchange.
class CurlHttpClient final : public HttpClient
{
public:
    HttpAnswer get(const std::string &url) override;
};
