#include "winhttpclient.h"

#include "callbackguard.h"
#include "earlyexchange.h"
#include "headerfields.h"
#include "lookuplimits.h"

// Winsock 2 before windows.h, which would bring the older winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>
#include <winhttp.h>

#include <process.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD HeadLimit = static_cast<DWORD>(LookupLimits::Head);

struct Target
{
    std::string host; // as the URL names it, for the Host header
    INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
    std::string path;
};

// "http://host[:port]/path"; nothing else is asked for.
std::optional<Target> parseUrl(std::string_view url)
{
    constexpr std::string_view Scheme = "http://";
    if (url.size() < Scheme.size()
        || !HeaderFields::equalsIgnoringCase(url.substr(0, Scheme.size()), Scheme)
        || url.find('\0') != std::string_view::npos)
        return std::nullopt;
    url.remove_prefix(Scheme.size());
    const std::size_t slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    Target target;
    target.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        const std::string_view digits = authority.substr(colon + 1);
        unsigned port = 0;
        for (char c : digits) {
            if (c < '0' || c > '9' || (port = port * 10 + unsigned(c - '0')) > 65535)
                return std::nullopt;
        }
        if (digits.empty() || port == 0)
            return std::nullopt;
        target.port = INTERNET_PORT(port);
        authority = authority.substr(0, colon);
    }
    if (authority.empty())
        return std::nullopt;
    target.host = std::string(authority);
    return target;
}

std::wstring widen(std::string_view text, UINT codePage)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

// WinHTTP hands header bytes over widened with the ANSI code page (Wine
// does exactly that); the same code page gives the bytes back. Headers are
// ASCII in practice, where every code page agrees.
std::string narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// Milliseconds until the deadline, at least 1 while it lies ahead: WinHTTP
// reads a timeout of 0 as "none".
DWORD millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() <= 0 ? 0 : DWORD(std::min<std::int64_t>(left.count(), MAXLONG));
}

class WinsockUse
{
public:
    WinsockUse()
    {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockUse()
    {
        if (m_started)
            WSACleanup();
    }
    WinsockUse(const WinsockUse &) = delete;
    WinsockUse &operator=(const WinsockUse &) = delete;
    bool started() const { return m_started; }

private:
    bool m_started = false;
};

struct AddressInfoDeleter
{
    void operator()(addrinfo *info) const { freeaddrinfo(info); }
};

// WinHTTP has no switch for the address family: given a name with an AAAA
// record it may connect over IPv6. The name's A records are looked up here
// instead, and WinHTTP is handed the first as a dotted address.
std::optional<std::wstring> resolveIPv4(const std::string &host)
{
    const WinsockUse winsock;
    if (!winsock.started())
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    const std::unique_ptr<addrinfo, AddressInfoDeleter> owned(found);
    for (const addrinfo *info = found; info; info = info->ai_next) {
        if (info->ai_family != AF_INET || !info->ai_addr || info->ai_addrlen < sizeof(sockaddr_in))
            continue;
        const auto *bytes = reinterpret_cast<const unsigned char *>(
            &reinterpret_cast<const sockaddr_in *>(info->ai_addr)->sin_addr);
        // Dotted by hand: std::to_wstring would bring the C library's wide
        // printf into the program for four numbers.
        std::string dotted;
        for (int i = 0; i < 4; ++i)
            dotted += (i ? "." : "") + std::to_string(bytes[i]);
        return std::wstring(dotted.begin(), dotted.end());
    }
    return std::nullopt;
}

struct InternetHandleCloser
{
    void operator()(void *handle) const { WinHttpCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

bool setOption(HINTERNET handle, DWORD option, DWORD value)
{
    return WinHttpSetOption(handle, option, &value, sizeof value) != FALSE;
}

std::optional<std::wstring> queryHeaders(HINTERNET request, DWORD what)
{
    DWORD size = 0;
    WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &size, WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return std::nullopt;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(text.size() * sizeof(wchar_t));
    if (!WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    text.resize(size / sizeof(wchar_t));
    return text;
}

// What the response head says about its body, read from the raw head, which
// has every header line in order; WinHTTP itself goes by the first
// Content-Length of several.
struct ResponseHead
{
    std::string contentType;
    std::optional<std::uint64_t> contentLength;
    bool chunked = false;
};

std::optional<ResponseHead> readHead(std::string_view raw)
{
    // WinHTTP takes any three-digit status after any first word; the
    // answer of a peer that does not speak HTTP is no answer. WinHTTP also
    // hands the head over as a NUL-terminated string: one cut inside a line
    // held a NUL there, which HTTP forbids in a header, and what followed
    // it, Content-Length perhaps, is out of sight.
    if (!raw.starts_with("HTTP/") || !raw.ends_with("\r\n"))
        return std::nullopt;
    using HeaderFields::equalsIgnoringCase;
    ResponseHead head;
    ContentLengthHeaders lengths;
    bool typeSeen = false;
    for (std::size_t start = raw.find("\r\n"); start != std::string_view::npos;) {
        start += 2;
        const std::size_t end = raw.find("\r\n", start);
        const std::optional<HeaderFields::Field> field =
            HeaderFields::split(raw.substr(start, end - start));
        start = end;
        if (!field)
            continue;
        if (equalsIgnoringCase(field->name, "Content-Length")) {
            // WinHTTP itself goes by the first of several.
            if (!lengths.take(field->value))
                return std::nullopt;
        } else if (equalsIgnoringCase(field->name, "Content-Type") && !typeSeen) {
            head.contentType = std::string(field->value);
            typeSeen = true;
        } else if (equalsIgnoringCase(field->name, "Transfer-Encoding")) {
            // WinHTTP frames the body by its chunks then, whatever the
            // length says.
            const std::string_view value = field->value;
            for (std::size_t at = 0; !head.chunked && at + 7 <= value.size(); ++at)
                head.chunked = equalsIgnoringCase(value.substr(at, 7), "chunked");
        }
    }
    if (const std::optional<std::string_view> length = lengths.value()) {
        head.contentLength = contentLengthNumber(*length);
        if (!head.contentLength)
            return std::nullopt;
    }
    return head;
}

// One exchange from start to end on the calling thread; every failure is
// an answer that did not arrive.
HttpAnswer exchange(const Target &target, Clock::time_point deadline)
{
    const std::optional<std::wstring> address = resolveIPv4(target.host);
    if (!address)
        return {};

    // No proxy: the system's proxy settings are not read.
    const std::wstring userAgent = widen(LookupRequest::UserAgent, CP_UTF8);
    const InternetHandle session(WinHttpOpen(userAgent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY,
                                             WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    DWORD left = millisecondsLeft(deadline);
    if (!session || left == 0)
        return {};
    const int connectLimit = int(std::min<std::int64_t>(LookupLimits::Connect.count(), left));
    // No resolve timeout: WinHTTP is handed an address, which it need not
    // resolve, and Wine's WinHTTP would otherwise resolve even that on a
    // thread pool whose worker stays a while after (a thread's stack, about
    // 1 MiB, kept in the program's memory for nothing).
    if (!WinHttpSetTimeouts(session.get(), 0, connectLimit, int(left), int(left)))
        return {};
    const InternetHandle connection(
        WinHttpConnect(session.get(), address->c_str(), target.port, 0));
    if (!connection)
        return {};
    const std::wstring path = widen(target.path, CP_UTF8);
    const InternetHandle request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr,
                                                    WINHTTP_NO_REFERER,
                                                    WINHTTP_DEFAULT_ACCEPT_TYPES, 0));
    if (!request)
        return {};
    HINTERNET const r = request.get();

    // Redirects are handed back, not followed; no cookies are kept or sent;
    // no credentials are offered, not even the logged-on user's to a
    // server that asks; the connection is not kept for another request
    // that will not come. Nothing sets WINHTTP_OPTION_DECOMPRESSION, so no
    // compression is asked for and none is undone.
    //
    // Under Wine a synchronous WinHttpReceiveResponse to a silent peer
    // waits for minutes despite WinHttpSetTimeouts; the receive-response
    // timeout does end it, each wait for bytes bounded by it. Real Windows
    // bounds the whole head by it and refuses a head over the header size
    // limit; Wine ignores that limit (it is set for Windows' sake).
    if (!setOption(r, WINHTTP_OPTION_DISABLE_FEATURE,
                   WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES
                       | WINHTTP_DISABLE_AUTHENTICATION | WINHTTP_DISABLE_KEEP_ALIVE)
        || !setOption(r, WINHTTP_OPTION_AUTOLOGON_POLICY, WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH)
        || !setOption(r, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, left))
        return {};
    setOption(r, WINHTTP_OPTION_MAX_RESPONSE_HEADER_SIZE, HeadLimit);

    // WinHTTP would name the dotted address in Host; the server must see
    // the name the URL gives, and the port where it is not 80.
    std::string headers =
        "Accept: " + std::string(LookupRequest::Accept) + "\r\nHost: " + target.host;
    if (target.port != INTERNET_DEFAULT_HTTP_PORT)
        headers += ':' + std::to_string(target.port);
    const std::wstring wideHeaders = widen(headers, CP_UTF8);
    if (!WinHttpAddRequestHeaders(r, wideHeaders.c_str(), DWORD(wideHeaders.size()),
                                  WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE))
        return {};

    if (!WinHttpSendRequest(r, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0)
        || !WinHttpReceiveResponse(r, nullptr))
        return {};

    DWORD status = 0;
    DWORD statusSize = sizeof status;
    if (!WinHttpQueryHeaders(r, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize,
                             WINHTTP_NO_HEADER_INDEX))
        return {};
    // Wine reads a head of any size (see above); the limit that Windows
    // holds it to is checked here again, so that both refuse the same heads.
    const std::optional<std::wstring> rawHead = queryHeaders(r, WINHTTP_QUERY_RAW_HEADERS_CRLF);
    if (!rawHead || rawHead->size() > HeadLimit)
        return {};
    const std::optional<ResponseHead> head = readHead(narrow(*rawHead));
    if (!head || (head->contentLength && *head->contentLength > LookupLimits::Body))
        return {};

    // Where a length is given the body ends there. WinHTTP under Wine hands
    // over whatever came with the head's last read, also bytes past the
    // length, so no more than the rest of it is asked for.
    const std::uint64_t length =
        head->contentLength && !head->chunked ? *head->contentLength : UINT64_MAX;
    std::string body;
    std::vector<char> buffer(64 * 1024);
    while (body.size() < length) {
        // A peer may trickle the body without end, each byte in time for
        // the receive timeout; the deadline ends that, and the wait for the
        // next bytes is cut to what is left of it.
        left = millisecondsLeft(deadline);
        if (left == 0 || !setOption(r, WINHTTP_OPTION_RECEIVE_TIMEOUT, left))
            return {};
        const DWORD wanted = DWORD(std::min<std::uint64_t>(buffer.size(), length - body.size()));
        DWORD got = 0;
        if (!WinHttpReadData(r, buffer.data(), wanted, &got))
            return {};
        if (got == 0)
            break;
        if (got > LookupLimits::Body - body.size())
            return {};
        body.append(buffer.data(), got);
    }
    // WinHTTP ends a body whose connection closed early as if it were whole.
    if (length != UINT64_MAX && body.size() != length)
        return {};

    HttpAnswer answer;
    answer.arrived = true;
    answer.status = long(status);
    answer.contentType = head->contentType;
    answer.body = std::move(body);
    return answer;
}

// True when `finished` was set before the deadline and `abandoned` (null,
// or an event) was not. Waits may end a tick early, so the clock has the
// last word.
bool waitUntil(HANDLE finished, HANDLE abandoned, Clock::time_point deadline)
{
    const HANDLE events[] = {finished, abandoned};
    const DWORD count = abandoned ? 2 : 1;
    for (;;) {
        const DWORD left = millisecondsLeft(deadline);
        const DWORD result = WaitForMultipleObjects(count, events, FALSE, left);
        if (result == WAIT_OBJECT_0)
            return true;
        if (result != WAIT_TIMEOUT || left == 0)
            return false;
    }
}

} // namespace

// What the waiting caller and the worker share. The worker holds its own
// reference, so the state outlives a caller that has stopped waiting, and
// the worker never touches anything of the caller's.
//
// The deadline holds by design, not by WinHTTP's timeouts: under Wine a
// blocked synchronous call outlives every timeout WinHTTP offers for some
// peers, and closing its handle from another thread does not free it. The
// caller therefore only waits, on an event, until LookupLimits::Exchange has
// passed since the exchange began; the exchange, name lookup included, runs
// on a worker thread that owns its handles and its state. A worker still
// busy at the deadline is left behind and its late answer dropped. Its
// timeouts and its own check of the same deadline end it soon after, with
// one exception under Wine: a peer that sends header lines without end
// keeps it reading them until the peer closes, and the head grows in memory
// all the while (measured under Wine 8: up to 150 MB after 5 s and 600 MB
// after a minute, one core busy). Wine ignores the header size limit, its
// timeouts wait for each read only, and it reports nothing while it reads a
// head; Windows ends such a head itself, at HeadLimit or at the
// receive-response timeout, which bounds the whole head there.
class WinHttpClient::Exchange final : public EarlyExchange
{
public:
    Exchange(std::string url, Target target)
        : EarlyExchange(std::move(url))
        , m_target(std::move(target))
        , m_deadline(Clock::now() + LookupLimits::Exchange)
        , m_finished(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~Exchange() override
    {
        if (m_finished)
            CloseHandle(m_finished);
    }
    Exchange(const Exchange &) = delete;
    Exchange &operator=(const Exchange &) = delete;

    // Starts the GET of `url` on a worker of its own; null when `url` is
    // not one this client asks or no worker can be started.
    static std::shared_ptr<Exchange> start(const std::string &url);

    // The answer, waited for until the deadline or until `abandoned` (an
    // event, or null) is set. One caller takes it: the answer is moved out.
    HttpAnswer take(HANDLE abandoned);

private:
    // A thread routine, not a lambda: on 32-bit Windows it must be
    // __stdcall.
    static unsigned __stdcall run(void *parameter);

    const Target m_target;
    const Clock::time_point m_deadline;
    const HANDLE m_finished; // set once m_answer is written
    HttpAnswer m_answer;
};

std::shared_ptr<WinHttpClient::Exchange> WinHttpClient::Exchange::start(const std::string &url)
{
    std::optional<Target> target = parseUrl(url);
    if (!target)
        return nullptr;
    auto exchange = std::make_shared<Exchange>(url, std::move(*target));
    if (!exchange->m_finished)
        return nullptr;
    auto handed = std::make_unique<std::shared_ptr<Exchange>>(exchange);
    const std::uintptr_t thread = _beginthreadex(nullptr, 0, run, handed.get(), 0, nullptr);
    if (thread == 0)
        return nullptr;
    static_cast<void>(handed.release()); // the worker's now
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    return exchange;
}

unsigned __stdcall WinHttpClient::Exchange::run(void *parameter)
{
    const std::unique_ptr<std::shared_ptr<Exchange>> handed(
        static_cast<std::shared_ptr<Exchange> *>(parameter));
    Exchange &self = **handed;
    // An answer that could not be made is one that did not arrive.
    self.m_answer = callbackGuard([&] { return exchange(self.m_target, self.m_deadline); },
                                  [] { return HttpAnswer{}; });
    SetEvent(self.m_finished);
    return 0;
}

HttpAnswer WinHttpClient::Exchange::take(HANDLE abandoned)
{
    if (!waitUntil(m_finished, abandoned, m_deadline))
        return HttpAnswer{};
    return std::move(m_answer);
}

std::shared_ptr<WinHttpClient::Exchange> WinHttpClient::startEarly(const std::string &url)
{
    try {
        return Exchange::start(url);
    } catch (...) {
        return nullptr;
    }
}

WinHttpClient::WinHttpClient(std::shared_ptr<Exchange> early)
    : m_early(std::move(early))
    , m_abandoned(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

WinHttpClient::~WinHttpClient()
{
    if (m_abandoned)
        CloseHandle(m_abandoned);
}

HttpAnswer WinHttpClient::get(const std::string &url)
{
    try {
        if (m_abandoned && WaitForSingleObject(m_abandoned, 0) == WAIT_OBJECT_0)
            return {};
        if (m_early && m_early->claimFor(url))
            return m_early->take(m_abandoned);
        if (const std::shared_ptr<Exchange> exchange = Exchange::start(url))
            return exchange->take(m_abandoned);
        return {};
    } catch (...) {
        return {};
    }
}

void WinHttpClient::abandon()
{
    if (m_abandoned)
        SetEvent(m_abandoned);
}
