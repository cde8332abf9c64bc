// libcurl loaded, set up and unloaded with dlopen, one way per run, named
// by the argument setup=...:
//   default   curl_global_init(CURL_GLOBAL_DEFAULT), libcurl's usual set-up;
//   nothing   curl_global_init(CURL_GLOBAL_NOTHING), the flags that ask for
//             nothing beyond plain HTTP;
//   declined  CURL_GLOBAL_NOTHING after declining OpenSSL's optional
//             set-up, as the program does (CurlLibrary).
// Reports how long each step took and what the process and libcrypto
// hold in memory (Pss) after it: after unloading, what stays is what the
// window carries all day.
#include "curllibrary.h"
#include "probereport.h"
#include "processfootprint.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace {

void reportMemory(const char *after)
{
    const auto mappings = MappingFootprint::ofThisProcess();
    long process = 0;
    long libcrypto = 0;
    for (auto it = mappings.cbegin(); it != mappings.cend(); ++it) {
        process += it->pssKb;
        if (it.key().startsWith("libcrypto."))
            libcrypto += it->pssKb;
    }
    ProbeReport::value(QByteArray("pss_kb.") + after, double(process));
    ProbeReport::value(QByteArray("libcrypto_pss_kb.") + after, double(libcrypto));
}

double millisecondsSince(qint64 startNs)
{
    return double(ProbeReport::nowNs() - startNs) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string setup = "default";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "setup=", 6) == 0)
            setup = argv[i] + 6;
    }
    reportMemory("start");

    qint64 start = ProbeReport::nowNs();
    void *const curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!curl)
        return 1;
    ProbeReport::value("load_ms", millisecondsSince(start));
    reportMemory("load");

    using GlobalInit = CURLcode (*)(long);
    using GlobalCleanup = void (*)();
    const auto globalInit = reinterpret_cast<GlobalInit>(dlsym(curl, "curl_global_init"));
    const auto globalCleanup = reinterpret_cast<GlobalCleanup>(dlsym(curl, "curl_global_cleanup"));
    if (!globalInit || !globalCleanup)
        return 1;
    start = ProbeReport::nowNs();
    if (setup == "declined")
        CurlLibrary::declineOpenSslSetUp(curl);
    if (globalInit(setup == "default" ? CURL_GLOBAL_DEFAULT : CURL_GLOBAL_NOTHING) != CURLE_OK)
        return 1;
    ProbeReport::value("setup_ms", millisecondsSince(start));
    reportMemory("setup");

    start = ProbeReport::nowNs();
    globalCleanup();
    dlclose(curl);
    ProbeReport::value("unload_ms", millisecondsSince(start));
    reportMemory("unload");
    return 0;
}
