#pragma once

#include <string>

class HttpClient;
class RegionalSettings;
class TextCodec;

// The platform services one lookup uses.
struct LookupServices
{
    HttpClient &http;
    const TextCodec &codec;
    const RegionalSettings &regional;
};

// Asks the public-address service at `serviceUrl` ("http://host/json") for
// this PC's public Internet address. Blocks the calling thread for one HTTP
// exchange, bounded by LookupLimits, and never fails from the caller's point
// of view: every outcome is a text, the empty text for a failed exchange.
std::u16string GetPublicIP(const LookupServices &services, const std::string &serviceUrl);
