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

// The most a response head may take: many header lines are no fault, and
// libcurl takes up to 300 KiB of them. Windows' own default is 64 KiB.
inline constexpr std::size_t Head = 256 * 1024;

} // namespace LookupLimits

// When the form asks the service again after a start whose lookup gave no
// text: a PC started at log-on is often still waiting for its network.
namespace LookupRetry {

// The first ask again comes this long after the start's lookup ended; each
// later one waits twice as long as the one before, after that one ended,
// and never longer than Longest. A service that fails all day hears from
// one PC about three hundred times, far below a free service's allowance.
inline constexpr std::chrono::milliseconds First{2000};
inline constexpr std::chrono::milliseconds Longest{5 * 60 * 1000};

// The wait that follows a failed ask made after `previous`.
constexpr std::chrono::milliseconds waitAfter(std::chrono::milliseconds previous)
{
    return previous >= Longest / 2 ? Longest : previous * 2;
}

} // namespace LookupRetry

namespace LookupRequest {

// The header values the address service has always seen from this program.
inline constexpr std::string_view Accept =
    "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline constexpr std::string_view UserAgent = "Mozilla/3.0 (compatible; Indy Library)";

} // namespace LookupRequest
