#include "residentmemorymeter.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::optional<qint64> statusValueBytes(QByteArrayView name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith(name) || line.size() <= name.size() || line[name.size()] != ':')
            continue;
        const QList<QByteArray> fields = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kib = fields.value(0).toLongLong(&ok);
        if (ok && fields.value(1) == "kB")
            return kib * 1024;
    }
    return std::nullopt;
}

bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace

ResidentMemoryMeter::ResidentMemoryMeter()
{
    // Memory that malloc kept after earlier frees is resident already, and
    // reusing it would not raise the peak: hand it back first, so that what
    // is measured is what the work in between needs.
    ::malloc_trim(0);
    if (resetPeak())
        m_startBytes = statusValueBytes("VmRSS");
}

std::optional<qint64> ResidentMemoryMeter::peakRiseBytes() const
{
    const std::optional<qint64> peak = statusValueBytes("VmHWM");
    if (!m_startBytes || !peak)
        return std::nullopt;
    return *peak - *m_startBytes;
}
