#pragma once

#include "formbehaviour.h"
#include "httpclient.h"
#include "regionalsettings.h"
#include "textcodec.h"

#include <memory>
#include <string>
#include <utility>

// This platform's implementations of the core's service interfaces; the
// build picks the platform's folder.

// Plain-HTTP GETs with the promises HttpClient states.
std::unique_ptr<HttpClient> makeSystemHttpClient();

// The platform's charset decoders and its best fit to 7-bit ASCII.
std::unique_ptr<TextCodec> makeSystemTextCodec();

// The user's regional settings, read once now.
std::unique_ptr<RegionalSettings> makeUserRegionalSettings();

// The services a form reaches the system through, owned together by the
// program's start for as long as the form lives.
struct SystemServices
{
    std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();

    // The form's services, its lookup asking `addressServiceUrl` through
    // clients that `makeHttpClient` makes.
    FormServices forForm(
        std::string addressServiceUrl,
        std::function<std::unique_ptr<HttpClient>()> makeHttpClient = makeSystemHttpClient) const
    {
        return {std::move(makeHttpClient), *codec, *regional, std::move(addressServiceUrl)};
    }
};
