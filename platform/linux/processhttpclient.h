#pragma once

#include "curlhttpclient.h"
#include "httpclient.h"

#include <memory>
#include <mutex>
#include <string>

// HTTP through a small program of its own, shop-helper-lookup, which makes
// the GET with CurlHttpClient and writes the answer to a pipe (LookupFrame).
// The window's process thus never loads libcurl and the thirty libraries
// that come with it (TLS, Kerberos, LDAP, SSH) for its one request, and the
// helper's loading and exchange run on another core while the window is
// being built.
//
// The promises of HttpClient hold through the helper, and the time limit is
// the caller's: a helper that has not answered within LookupLimits::Exchange
// of its start, whatever it does, is killed and the answer did not arrive.
// Abandoning the client kills its helper at once; the get() waiting for it
// reaps it and returns. A helper that cannot be started leaves the exchange
// to CurlHttpClient in this process.
class ProcessHttpClient final : public HttpClient
{
public:
    // One run of the helper, started before anyone asks for its answer.
    class Exchange;

    // The helper installed with the program: beside it, or in
    // ../libexec/shop-helper/ from its folder.
    static std::string installedHelper();

    // Starts the helper on `url` and returns at once: the program's first
    // step. Null when the helper cannot be started. Whoever holds the
    // exchange last ends the helper if it is still running.
    static std::shared_ptr<Exchange> startEarly(const std::string &helper, const std::string &url);

    // A client whose first get() of the early exchange's url takes that
    // exchange's answer, waiting for it if need be, instead of asking
    // again; every other get() runs `helper` anew.
    explicit ProcessHttpClient(std::string helper, std::shared_ptr<Exchange> early = nullptr);
    ~ProcessHttpClient() override;

    HttpAnswer get(const std::string &url) override;
    void abandon() override;

private:
    // The answer of `exchange`, which abandon() can end while it is taken.
    HttpAnswer take(Exchange &exchange);

    const std::string m_helper;
    std::shared_ptr<Exchange> m_early;
    CurlHttpClient m_inProcess;
    std::mutex m_mutex;
    bool m_abandoned = false;     // guarded by m_mutex
    Exchange *m_taking = nullptr; // guarded by m_mutex
};
