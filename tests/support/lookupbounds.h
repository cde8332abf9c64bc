#pragma once

#include "lookuppromises.h"

#include <QMetaType>
#include <QString>

// The bounds the address lookup promises (lookuppromises.h), in Qt's terms.
namespace Promised {

inline constexpr qint64 ConnectMs = Connect.count();
inline constexpr qint64 ExchangeMs = Exchange.count();
inline constexpr qint64 BodyBytes = Body;

// The most the process's resident memory may rise while one answer is
// fetched and read, whatever the service sends: a few times the body limit.
// A whole answer of 1 MiB is kept once as it arrives, decoded to UTF-16
// (twice its size), copied to 7-bit text and masked, and shown whole; that
// comes to about 7 MiB here, and 8.5 MiB in the sanitizer build, which
// holds freed memory back for a while. A reader that listed every number's
// place for a body of "0,0,0..." rose by 16 MiB and more; a client that
// kept an endless answer would pass the bound within a fraction of a
// second on loopback.
inline constexpr qint64 MemoryRiseBytes = 12 * BodyBytes;

} // namespace Promised

// When a lookup (or something that waits for one) must have ended, counted
// from its start: not before notBeforeMs, and before beforeMs.
struct EndWindow
{
    qint64 notBeforeMs = 0;
    qint64 beforeMs = 0;

    bool holds(qint64 elapsedMs) const { return elapsedMs >= notBeforeMs && elapsedMs < beforeMs; }

    QString describe(qint64 elapsedMs) const
    {
        return QStringLiteral("took %1 ms; expected from %2 ms to before %3 ms")
            .arg(elapsedMs)
            .arg(notBeforeMs)
            .arg(beforeMs);
    }
};
Q_DECLARE_METATYPE(EndWindow)

namespace Ends {

// A time limit is behaviour: the lookup runs into it, no sooner than 90 %
// of it, and ends well before twice it. What comes after the limit is the
// margin a loaded two-core machine or a sanitizer build needs to notice it.
inline EndWindow atLimit(qint64 limitMs, qint64 beforeMs)
{
    return {limitMs * 9 / 10, beforeMs};
}

inline EndWindow atExchangeLimit()
{
    return atLimit(Promised::ExchangeMs, Promised::ExchangeMs * 3 / 2);
}

// Ends at the connect limit, and before the exchange's limit could have
// ended it instead: a connect limit raised past the exchange's (or none at
// all) leaves the exchange's limit to end the wait, which is never sooner
// than ExchangeMs after the start.
inline EndWindow atConnectLimit()
{
    return atLimit(Promised::ConnectMs, Promised::ExchangeMs);
}

// Refused, reset, cut off by the body limit, or simply answered: on
// loopback such an end comes in milliseconds, and no limit ended it if it
// came before the earliest a limit ends a wait (90 % of the connect
// limit, the shorter). The room up to there is for a loaded machine: a
// lookup through its helper in the sanitizer build, six tests at a time,
// took 2.4 s.
inline EndWindow early()
{
    return {0, Promised::ConnectMs * 9 / 10};
}

// A large answer that comes whole at once: the exchange ends early, but
// reading a megabyte takes its time in the sanitizer build on a loaded
// machine; the exchange limit did not end it.
inline EndWindow beforeExchangeLimit()
{
    return {0, Promised::ExchangeMs};
}

// A slow service that finishes within the limit: the answer takes at least
// what the service made it wait, and is read before the limit.
inline EndWindow after(qint64 waitedMs)
{
    return {waitedMs, Promised::ExchangeMs};
}

} // namespace Ends
