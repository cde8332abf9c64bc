#include "httpexchange.h"

#include <curl/curl.h>

#include <QByteArrayView>

#include <memory>
#include <new>
#include <optional>

namespace {

// A service that accepts the connection and never answers must not keep the
// window from appearing: these bound the wait.
constexpr long ConnectLimitMs = 3000;
constexpr long ExchangeLimitMs = 5000;

// An address answer is a few hundred bytes; anything this large is not one.
constexpr qsizetype BodyLimit = 1024 * 1024;

// The values the address service has always seen from this program.
constexpr const char *AcceptHeader =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr const char *UserAgent = "Mozilla/3.0 (compatible; Indy Library)";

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
    auto *body = static_cast<QByteArray *>(userData);
    const size_t offered = size * count;
    if (offered > size_t(BodyLimit - body->size()))
        return 0;
    try {
        body->append(data, qsizetype(offered));
    } catch (const std::bad_alloc &) {
        return 0; // an exception must not cross curl's C frames
    }
    return offered;
}

// The Content-Length of the response head being read, once one has come.
using SeenContentLength = std::optional<QByteArray>;

// A response whose Content-Length headers disagree has no trustworthy end,
// and HTTP/1.1 has the client drop it; libcurl on its own takes the last
// one. Returning fewer bytes than offered aborts the transfer.
size_t checkHeader(char *data, size_t size, size_t count, void *userData)
{
    auto *seen = static_cast<SeenContentLength *>(userData);
    const size_t offered = size * count;
    const QByteArrayView line(data, qsizetype(offered));
    if (line.startsWith("HTTP/")) {
        seen->reset(); // the head of the next response, after an interim one
        return offered;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon < 0
        || line.first(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) != 0)
        return offered;
    try {
        const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
        if (*seen && **seen != value)
            return 0;
        *seen = value;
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

HttpAnswer exchangeHttpGet(const QString &url)
{
    if (!curlReady())
        return {};
    const EasyHandle handle(curl_easy_init());
    if (!handle)
        return {};
    CURL *const h = handle.get();

    HeaderList headers(curl_slist_append(nullptr, AcceptHeader));
    if (!headers)
        return {};

    const QByteArray urlBytes = url.toUtf8();
    QByteArray body;
    SeenContentLength contentLength;

    // No Accept-Encoding is set, so a compressed body nobody asked for is
    // handed on as the raw bytes that arrived. The empty proxy string also
    // keeps curl from taking a proxy from the environment: the program
    // reads no environment.
    const bool configured =
        set(h, CURLOPT_URL, urlBytes.constData()) && set(h, CURLOPT_PROTOCOLS_STR, "http")
        && set(h, CURLOPT_HTTPGET, 1L) && set(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1))
        && set(h, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4)) && set(h, CURLOPT_PROXY, "")
        && set(h, CURLOPT_FOLLOWLOCATION, 0L) && set(h, CURLOPT_NOSIGNAL, 1L)
        && set(h, CURLOPT_CONNECTTIMEOUT_MS, ConnectLimitMs)
        && set(h, CURLOPT_TIMEOUT_MS, ExchangeLimitMs)
        && set(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(BodyLimit))
        && set(h, CURLOPT_USERAGENT, UserAgent) && set(h, CURLOPT_HTTPHEADER, headers.get())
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
