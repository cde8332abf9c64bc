#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

// What the address lookup sends and how long and how much it may take. Both
// platforms' HTTP clients, the tests and the benchmarks read them from here.
namespace LookupLimits {

// A service that accepts the connection and never answers must not keep the
// window from appearing: these bound the wait.
inline constexpr std::chrono::milliseconds Connect{3000};
inline constexpr std::chrono::milliseconds Exchange{5000};

// An address answer is a few hundred bytes; a body larger than this is not
// one, and the exchange fails rather than keep it.
inline constexpr std::size_t Body = 1024 * 1024;

} // namespace LookupLimits

namespace LookupRequest {

// The header values the address service has always seen from this program.
inline constexpr std::string_view Accept =
    "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline constexpr std::string_view UserAgent = "Mozilla/3.0 (compatible; Indy Library)";

} // namespace LookupRequest
