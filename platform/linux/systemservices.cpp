/*
 * Binds the service factories to libcurl for HTTP and to Qt for charsets and the default locale's
 * formats.
 */
#include "systemservices.h"

#include "curlhttpclient.h"
#include "qtregionalsettings.h"
#include "qttextcodec.h"

std::unique_ptr<HttpClient> makeSystemHttpClient()
{
    return std::make_unique<CurlHttpClient>();
}

std::unique_ptr<TextCodec> makeSystemTextCodec()
{
    return std::make_unique<QtTextCodec>();
}

std::unique_ptr<RegionalSettings> makeUserRegionalSettings()
{
    return std::make_unique<QtRegionalSettings>();
}
