#pragma once

#include "coretext.h"
#include "httpclient.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "systemservices.h"
#include "textcodec.h"

#include <QString>

// One lookup as the window makes it: this platform's HTTP client and codec,
// and the user's regional settings as they are at the call.
inline QString lookUpWithSystemServices(const QString &serviceUrl)
{
    const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
    const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
    return toQString(GetPublicIP({*http, *codec, *regional}, serviceUrl.toStdString()));
}
