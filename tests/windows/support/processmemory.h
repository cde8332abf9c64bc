#pragma once

#include <cstddef>

// The most physical memory this process has held at once so far (its peak
// working set), in bytes; 0 when the system does not say. Under Wine it is
// the process's VmHWM.
std::size_t peakWorkingSetBytes();
