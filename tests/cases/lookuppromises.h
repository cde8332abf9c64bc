#pragma once

#include <chrono>
#include <cstddef>

// The bounds the address lookup promises, on both platforms, written out
// here rather than read from the program's own constants
// (core/lookuplimits.h): a test that read them there would follow a limit
// that someone changed.
namespace Promised {

// Connecting ends here when the service's backlog is full.
inline constexpr std::chrono::milliseconds Connect{3000};
// The whole exchange ends here, whatever the service does.
inline constexpr std::chrono::milliseconds Exchange{5000};
// The largest answer kept.
inline constexpr std::size_t Body = 1024 * 1024;

} // namespace Promised
