#include "curlhttpclient.h"

#include "curllibrary.h"
#include "headerfields.h"
#include "lookuplimits.h"

#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

namespace {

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

// A response whose Content-Length headers disagree is dropped
// (ContentLengthHeaders says why); libcurl on its own takes the last one.
// Returning fewer bytes than offered aborts the transfer.
size_t checkHeader(char *data, size_t size, size_t count, void *userData)
{
    auto *lengths = static_cast<ContentLengthHeaders *>(userData);
    const size_t offered = size * count;
    const std::string_view line(data, offered);
    if (line.starts_with("HTTP/")) {
        lengths->clear(); // the head of the next response, after an interim one
        return offered;
    }
    const std::optional<HeaderFields::Field> field = HeaderFields::split(line);
    if (!field || !HeaderFields::equalsIgnoringCase(field->name, "Content-Length"))
        return offered;
    try {
        return lengths->take(field->value) ? offered : 0;
    } catch (const std::bad_alloc &) {
        return 0; // an exception must not cross curl's C frames
    }
}

// Non-zero ends the transfer: the client has been abandoned.
int checkAbandoned(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool> *>(userData)->load() ? 1 : 0;
}

} // namespace

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() = default;

HttpAnswer CurlHttpClient::get(const std::string &url)
{
    if (m_abandoned)
        return {};
    if (!m_curl)
        m_curl = CurlLibrary::acquire();
    if (!m_curl)
        return {};
    const CurlLibrary &curl = *m_curl;

    const auto closeHandle = [&curl](CURL *handle) { curl.easyCleanup(handle); };
    const std::unique_ptr<CURL, decltype(closeHandle)> handle(curl.easyInit(), closeHandle);
    if (!handle)
        return {};
    CURL *const h = handle.get();
    const auto set = [&curl, h](CURLoption option, auto value) {
        return curl.easySetopt(h, option, value) == CURLE_OK;
    };

    const std::string acceptHeader = "Accept: " + std::string(LookupRequest::Accept);
    const std::string userAgent(LookupRequest::UserAgent);
    const auto freeList = [&curl](curl_slist *list) { curl.slistFreeAll(list); };
    const std::unique_ptr<curl_slist, decltype(freeList)> headers(
        curl.slistAppend(nullptr, acceptHeader.c_str()), freeList);
    if (!headers)
        return {};

    std::string body;
    ContentLengthHeaders contentLengths;

    // No Accept-Encoding is set, so a compressed body nobody asked for is
    // handed on as the raw bytes that arrived. The empty proxy string also
    // keeps curl from taking a proxy from the environment: the program
    // reads no environment.
    const bool configured =
        set(CURLOPT_URL, url.c_str()) && set(CURLOPT_PROTOCOLS_STR, "http")
        && set(CURLOPT_HTTPGET, 1L) && set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1))
        && set(CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4)) && set(CURLOPT_PROXY, "")
        && set(CURLOPT_FOLLOWLOCATION, 0L) && set(CURLOPT_NOSIGNAL, 1L)
        && set(CURLOPT_CONNECTTIMEOUT_MS, long(LookupLimits::Connect.count()))
        && set(CURLOPT_TIMEOUT_MS, long(LookupLimits::Exchange.count()))
        && set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(LookupLimits::Body))
        && set(CURLOPT_USERAGENT, userAgent.c_str()) && set(CURLOPT_HTTPHEADER, headers.get())
        && set(CURLOPT_WRITEFUNCTION, &collectBody)
        && set(CURLOPT_WRITEDATA, static_cast<void *>(&body))
        && set(CURLOPT_HEADERFUNCTION, &checkHeader)
        && set(CURLOPT_HEADERDATA, static_cast<void *>(&contentLengths))
        && set(CURLOPT_XFERINFOFUNCTION, &checkAbandoned)
        && set(CURLOPT_XFERINFODATA, static_cast<void *>(&m_abandoned))
        && set(CURLOPT_NOPROGRESS, 0L);
    if (!configured)
        return {};

    const CURLcode outcome = curl.easyPerform(h);
    // The limit may have passed while libcurl's thread was still resolving
    // the host name; that thread goes on inside libcurl.
    if (outcome == CURLE_OPERATION_TIMEDOUT)
        m_curl->keepLoaded();
    if (outcome != CURLE_OK)
        return {};

    HttpAnswer answer;
    answer.arrived = true;
    curl.easyGetinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    const char *contentType = nullptr;
    if (curl.easyGetinfo(h, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        answer.contentType = contentType;
    answer.body = std::move(body);
    return answer;
}

void CurlHttpClient::abandon()
{
    m_abandoned = true;
}
