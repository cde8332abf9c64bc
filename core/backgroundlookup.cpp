#include "backgroundlookup.h"

#include "httpclient.h"
#include "publicaddress.h"

#include <utility>

BackgroundLookup::BackgroundLookup(std::unique_ptr<HttpClient> http, const TextCodec &codec,
                                   const RegionalSettings &regional, std::string serviceUrl)
    : m_http(std::move(http))
    , m_codec(codec)
    , m_regional(regional)
    , m_serviceUrl(std::move(serviceUrl))
    , m_thread([this] { run(); })
{
}

BackgroundLookup::~BackgroundLookup()
{
    if (!m_ended.load(std::memory_order_acquire))
        m_http->abandon();
    m_thread.join();
}

std::optional<std::u16string> BackgroundLookup::text()
{
    if (!m_ended.load(std::memory_order_acquire))
        return std::nullopt;
    return m_text;
}

void BackgroundLookup::run() noexcept
{
    // The thread's whole work: nothing may escape it, which would end the
    // program. GetPublicIP turns every failure into a text; only a failed
    // allocation can still throw, and leaves the text empty.
    try {
        m_text = GetPublicIP({*m_http, m_codec, m_regional}, m_serviceUrl);
    } catch (...) {
        m_text.clear();
    }
    m_ended.store(true, std::memory_order_release);
}
