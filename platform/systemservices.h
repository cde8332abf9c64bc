#pragma once

#include <memory>

class HttpClient;
class RegionalSettings;
class TextCodec;

// This platform's implementations of the core's service interfaces; the
// build picks the platform's folder.

// Plain-HTTP GETs with the promises HttpClient states.
std::unique_ptr<HttpClient> makeSystemHttpClient();

// The platform's charset decoders and its best fit to 7-bit ASCII.
std::unique_ptr<TextCodec> makeSystemTextCodec();

// The user's regional settings, read once now.
std::unique_ptr<RegionalSettings> makeUserRegionalSettings();
