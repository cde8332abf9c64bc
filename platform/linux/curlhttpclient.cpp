#include "curlhttpclient.h"

#include "lookuplimits.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

namespace {

struct EasyHandleDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

struct HeaderListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// curl_global_init is not safe to race with itself or with a first
// curl_easy_init; a function-local static gives exactly one call.
bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Returning fewer bytes than offered makes curl abort the transfer, which is
// how a body without a declared length is kept under the limit.
size_t collectBody(char *data, size_t size, size_t count, void *userData)
{
    auto *body = static_cast<std::string *>(userData);
    const size_t offered = size * count;
    if (offered > LookupLimits::Body - body->size())
        return 0;
    try {
        body->append(data, offered);
    } catch (const std::bad_alloc &) {
        return 0; // an exception must not cross curl's C frames
    }
    return offered;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x))
               == std::tolower(static_cast<unsigned char>(y));
    });
}

// The Content-Length of the response head being read, once one has come.
using SeenContentLength = std::optional<std::string>;

// A response whose Content-Length headers disagree has no trustworthy end,
// and HTTP/1.1 has the client drop it; libcurl on its own takes the last
// one. Returning fewer bytes than offered aborts the transfer.
size_t checkHeader(char *data, size_t size, size_t count, void *userData)
{
    auto *seen = static_cast<SeenContentLength *>(userData);
    const size_t offered = size * count;
    const std::string_view line(data, offered);
    if (line.starts_with("HTTP/")) {
        seen->reset(); // the head of the next response, after an interim one
        return offered;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos
        || !equalsIgnoringCase(trimmed(line.substr(0, colon)), "Content-Length"))
        return offered;
    try {
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (*seen && **seen != value)
            return 0;
        *seen = std::string(value);
    } catch (const std::bad_alloc &) {
        return 0; // an exception must not cross curl's C frames
    }
    return offered;
}

template<typename Value>
bool set(CURL *handle, CURLoption option, Value value)
{
    return curl_easy_setopt(handle, option, value) == CURLE_OK;
}

} // namespace

HttpAnswer CurlHttpClient::get(const std::string &url)
{
    if (!curlReady())
        return {};
    const EasyHandle handle(curl_easy_init());
    if (!handle)
        return {};
    CURL *const h = handle.get();

    const std::string acceptHeader = "Accept: " + std::string(LookupRequest::Accept);
    const std::string userAgent(LookupRequest::UserAgent);
    HeaderList headers(curl_slist_append(nullptr, acceptHeader.c_str()));
    if (!headers)
        return {};

    std::string body;
    SeenContentLength contentLength;

    // No Accept-Encoding is set, so a compressed body nobody asked for is
    // handed on as the raw bytes that arrived. The empty proxy string also
    // keeps curl from taking a proxy from the environment: the program
    // reads no environment.
    const bool configured =
        set(h, CURLOPT_URL, url.c_str()) && set(h, CURLOPT_PROTOCOLS_STR, "http")
        && set(h, CURLOPT_HTTPGET, 1L) && set(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1))
        && set(h, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4)) && set(h, CURLOPT_PROXY, "")
        && set(h, CURLOPT_FOLLOWLOCATION, 0L) && set(h, CURLOPT_NOSIGNAL, 1L)
        && set(h, CURLOPT_CONNECTTIMEOUT_MS, long(LookupLimits::Connect.count()))
        && set(h, CURLOPT_TIMEOUT_MS, long(LookupLimits::Exchange.count()))
        && set(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(LookupLimits::Body))
        && set(h, CURLOPT_USERAGENT, userAgent.c_str()) && set(h, CURLOPT_HTTPHEADER, headers.get())
        && set(h, CURLOPT_WRITEFUNCTION, &collectBody)
        && set(h, CURLOPT_WRITEDATA, static_cast<void *>(&body))
        && set(h, CURLOPT_HEADERFUNCTION, &checkHeader)
        && set(h, CURLOPT_HEADERDATA, static_cast<void *>(&contentLength));
    if (!configured)
        return {};

    if (curl_easy_perform(h) != CURLE_OK)
        return {};

    HttpAnswer answer;
    answer.arrived = true;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    const char *contentType = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        answer.contentType = contentType;
    answer.body = std::move(body);
    return answer;
}
