#pragma once

#include <cstdint>

// A port on 127.0.0.1 that was free a moment ago and has nothing listening
// on it: connecting to it is refused. Another process could take it in
// between, which on a test machine is unlikely enough to accept. 0 when no
// port could be had.
std::uint16_t closedLoopbackPort();
