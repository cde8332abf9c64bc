#pragma once

#include "coretext.h"
#include "hostilecases.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"

#include <QString>
#include <QTest>

// The shared table of misbehaving services (cases/hostilecases.h) as the
// rows of a Qt Test data function, with what the Linux lookup must give:
// columns "reply" (ScriptedReply), "expected" (QString) and "ends"
// (EndWindow, from the lookup's start).
inline EndWindow boundsOf(const HostileOutcome &outcome)
{
    switch (outcome.end) {
    case HostileEnd::AtExchangeLimit: return Ends::atExchangeLimit();
    case HostileEnd::Early: return Ends::early();
    case HostileEnd::BeforeExchangeLimit: return Ends::beforeExchangeLimit();
    case HostileEnd::AfterWait: return Ends::after(outcome.waited.count());
    }
    return {};
}

inline void addHostileRows()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<EndWindow>("ends");

    for (const HostileCase &row : hostileCases()) {
        QTest::newRow(row.name.c_str())
            << row.reply << toQString(row.onLinux.expected) << boundsOf(row.onLinux);
    }
}
