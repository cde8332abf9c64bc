#include "probereport.h"

#include <chrono>
#include <cstdio>

namespace ProbeReport {

qint64 nowNs()
{
    // libstdc++'s steady_clock is CLOCK_MONOTONIC, the same in every process.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void stamp(QByteArrayView name)
{
    const qint64 ns = nowNs();
    std::printf("stamp.%.*s %lld\n", int(name.size()), name.data(), static_cast<long long>(ns));
    std::fflush(stdout);
}

void value(QByteArrayView name, double value)
{
    std::printf("%.*s %.6f\n", int(name.size()), name.data(), value);
    std::fflush(stdout);
}

} // namespace ProbeReport
