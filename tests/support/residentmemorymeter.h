#pragma once

#include <QtGlobal>

#include <optional>

// How far this process's resident memory rose, at its highest, since the
// meter was made. Catches a client that keeps more of an answer than it
// should even when the memory is freed again before anyone looks.
//
// Linux: the kernel's peak (VmHWM in /proc/self/status) is reset to the
// current size through /proc/self/clear_refs, so earlier tests in the same
// process do not hide a rise; memory that glibc's malloc keeps for reuse is
// handed back to the system first, so that reusing it shows as a rise too.
class ResidentMemoryMeter
{
public:
    ResidentMemoryMeter();

    // Empty when the kernel offers no way to reset or read the peak.
    std::optional<qint64> peakRiseBytes() const;

private:
    std::optional<qint64> m_startBytes;
};
