/*
 * Binds the service factories to their Windows classes; each call makes a new object, which the
 * caller owns.
 */
#include "systemservices.h"

#include "winhttpclient.h"
#include "winregionalsettings.h"
#include "wintextcodec.h"

std::unique_ptr<HttpClient> makeSystemHttpClient()
{
    return std::make_unique<WinHttpClient>();
}

std::unique_ptr<TextCodec> makeSystemTextCodec()
{
    return std::make_unique<WinTextCodec>();
}

std::unique_ptr<RegionalSettings> makeUserRegionalSettings()
{
    return std::make_unique<WinRegionalSettings>();
}
