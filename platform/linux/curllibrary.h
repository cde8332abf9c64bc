#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>

// libcurl, loaded while the program runs instead of with it, and unloaded
// when the last holder lets go. Debian's libcurl brings 26 further
// libraries (OpenSSL, GnuTLS, Kerberos, LDAP, SSH, ...) of which a
// plain-HTTP GET uses none; linked to the program, the loader would map and
// relocate all of them before main() and they would stay mapped for as long
// as the window is open, for one request made at start.
class CurlLibrary final
{
public:
    // The entry points an exchange uses.
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // The library, loaded and set up: the one in use, else one loaded now.
    // Null when libcurl cannot be loaded or set up.
    static std::shared_ptr<CurlLibrary> acquire();

    // Declines the parts of OpenSSL's set-up that plain HTTP does not use,
    // in the OpenSSL that the libcurl behind `libcurlHandle` (from dlopen)
    // brought; nothing for a libcurl on another TLS library. load() does
    // this before libcurl's global set-up; the start-up breakdown compares.
    static void declineOpenSslSetUp(void *libcurlHandle);

    // An exchange that ended by its time limit while the host name was
    // still being resolved leaves libcurl's resolver thread running, and
    // that thread returns into libcurl when the system answers: the library
    // must then never be unloaded.
    void keepLoaded() { m_keepLoaded = true; }

    ~CurlLibrary();
    CurlLibrary(const CurlLibrary &) = delete;
    CurlLibrary &operator=(const CurlLibrary &) = delete;

private:
    explicit CurlLibrary(void *handle);

    static std::shared_ptr<CurlLibrary> load();
    static void unload(CurlLibrary *library);

    void *m_handle;
    decltype(&curl_global_cleanup) m_globalCleanup = nullptr;
    std::atomic<bool> m_keepLoaded{false};
};
