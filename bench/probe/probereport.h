#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// A probe's results, one "name value" line each on stdout, read by the
// bench runner. Timestamps are on the monotonic clock that every process on
// the machine shares, so the runner can subtract the moment it started the
// process.
namespace ProbeReport {

// The monotonic clock now, in nanoseconds.
qint64 nowNs();

// "stamp.<name> <nanoseconds>" for the current moment.
void stamp(QByteArrayView name);

// "<name> <value>".
void value(QByteArrayView name, double value);

} // namespace ProbeReport
