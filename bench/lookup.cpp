// bench-lookup: one address lookup as the window makes it (GetPublicIP with
// the system's services: libcurl, Qt's charsets and regional settings), in
// a process of its own, so that it can be timed beside curl's one GET.
//   bench-lookup URL
#include "httpclient.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "systemservices.h"
#include "textcodec.h"

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-lookup URL\n");
        return 2;
    }
    const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
    const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
    const std::u16string address = GetPublicIP({*http, *codec, *regional}, argv[1]);
    for (const char16_t c : address)
        std::putchar(c < 0x80 ? int(c) : '?');
    std::putchar('\n');
    return address.empty() ? 1 : 0;
}
