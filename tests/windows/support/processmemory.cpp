/*
 * Asks Windows for the current process's memory counters and returns the peak, or 0 on failure.
 */
#include "processmemory.h"

#include <windows.h>

#include <psapi.h> // after windows.h, whose types it uses

std::size_t peakWorkingSetBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.PeakWorkingSetSize;
}
