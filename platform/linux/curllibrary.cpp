#include "curllibrary.h"

#include <dlfcn.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <vector>

namespace {

// libcurl4's name for the library, the OpenSSL build that the program's
// package depends on.
constexpr const char *LibraryName = "libcurl.so.4";

// Members are destroyed in reverse order at exit: `unloadings` waits for
// every unloading under a mutex that is still there.
struct Loading
{
    std::mutex mutex;
    // One unloading at a time hands memory back: the C library sets up its
    // allocator on first use, and when nothing has used it before (a
    // sanitizer's allocator stands in for it) two first trims at once race
    // in that set-up and one walks lists not yet made.
    std::mutex trimming;
    // Unloadings that may still be under way.
    std::vector<std::future<void>> unloadings;
    std::weak_ptr<CurlLibrary> inUse;
};

Loading &loading()
{
    static Loading state;
    return state;
}

template<typename Function>
bool resolve(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace

// libcurl's global set-up initialises its TLS library whatever flags it is
// given (Debian 12's 7.88 does: CURL_GLOBAL_NOTHING sets up OpenSSL as fully
// as CURL_GLOBAL_DEFAULT), and OpenSSL then reads its configuration file,
// loads its error texts and fills its cipher and digest tables: about a
// millisecond, and some 700 KiB of libcrypto's pages that stay, since
// libcrypto is never unloaded. Plain HTTP needs none of it. OpenSSL runs
// each part of its set-up once per process, so declining those parts first
// makes libcurl's later request for them do nothing.
//
// The program does not build against OpenSSL: its one function is found in
// the libssl that libcurl brought, and the option bits are OpenSSL's own
// (openssl/crypto.h and openssl/ssl.h, the same since 1.1.0).
void CurlLibrary::declineOpenSslSetUp(void *libcurlHandle)
{
    using InitSsl = int (*)(std::uint64_t options, const void *settings);
    constexpr std::uint64_t NoLoadCryptoStrings = 0x1;
    constexpr std::uint64_t NoAddAllCiphers = 0x10;
    constexpr std::uint64_t NoAddAllDigests = 0x20;
    constexpr std::uint64_t NoLoadConfig = 0x80;
    constexpr std::uint64_t NoLoadSslStrings = 0x100000;

    InitSsl initSsl = nullptr;
    if (!resolve(libcurlHandle, "OPENSSL_init_ssl", initSsl))
        return; // a libcurl on another TLS library
    initSsl(NoLoadConfig | NoLoadCryptoStrings | NoLoadSslStrings | NoAddAllCiphers
                | NoAddAllDigests,
            nullptr);
}

CurlLibrary::CurlLibrary(void *handle)
    : m_handle(handle)
{
}

CurlLibrary::~CurlLibrary()
{
    if (m_keepLoaded)
        return;
    if (m_globalCleanup)
        m_globalCleanup();
    dlclose(m_handle);
}

void CurlLibrary::unload(CurlLibrary *library)
{
    // libcurl's clean-up and the loader's unmapping of 27 libraries take a
    // few milliseconds that the last holder, a window about to be shown,
    // need not wait for. A load meanwhile is safe: the loader counts
    // references, and libcurl's global set-up and clean-up count calls
    // under a lock of their own.
    Loading &state = loading();
    const std::lock_guard lock(state.mutex);
    std::erase_if(state.unloadings, [](const std::future<void> &unloading) {
        return unloading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    state.unloadings.push_back(std::async(std::launch::async, [library] {
        // At the lowest priority (on Linux a thread's own): the window is
        // being shown and painted meanwhile, and on a busy machine this
        // must not take the core the window needs.
        setpriority(PRIO_PROCESS, id_t(gettid()), 19);
        delete library;
        // The loading thread's allocations went to a malloc arena of its
        // own, which glibc keeps, freed but resident, after the thread ends.
        const std::lock_guard trim(loading().trimming);
        malloc_trim(0);
    }));
}

std::shared_ptr<CurlLibrary> CurlLibrary::load()
{
    void *const handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    // Not yet shared: a failure below unloads it without the lock, which
    // acquire() may be holding while it waits for this thread.
    std::unique_ptr<CurlLibrary> library(new CurlLibrary(handle));

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    const bool resolved = resolve(handle, "curl_global_init", globalInit)
                          && resolve(handle, "curl_global_cleanup", globalCleanup)
                          && resolve(handle, "curl_easy_init", library->easyInit)
                          && resolve(handle, "curl_easy_setopt", library->easySetopt)
                          && resolve(handle, "curl_easy_perform", library->easyPerform)
                          && resolve(handle, "curl_easy_getinfo", library->easyGetinfo)
                          && resolve(handle, "curl_easy_cleanup", library->easyCleanup)
                          && resolve(handle, "curl_slist_append", library->slistAppend)
                          && resolve(handle, "curl_slist_free_all", library->slistFreeAll);
    if (!resolved)
        return nullptr;

    declineOpenSslSetUp(handle);
    if (globalInit(CURL_GLOBAL_NOTHING) != CURLE_OK)
        return nullptr;
    library->m_globalCleanup = globalCleanup;
    return {library.release(), &CurlLibrary::unload};
}

std::shared_ptr<CurlLibrary> CurlLibrary::acquire()
{
    Loading &state = loading();
    // Under the lock, so that a second caller does not load a second copy.
    const std::lock_guard lock(state.mutex);
    if (std::shared_ptr<CurlLibrary> library = state.inUse.lock())
        return library;
    std::shared_ptr<CurlLibrary> library = load();
    state.inUse = library;
    return library;
}
