#pragma once

#include "closedloopbackport.h"

#include <QString>

// A service URL on loopback where nothing listens, so a lookup against it
// is refused at once: for window tests that do not care about the address.
inline QString refusedServiceUrl()
{
    return QStringLiteral("http://127.0.0.1:%1/json").arg(closedLoopbackPort());
}
