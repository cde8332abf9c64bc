#pragma once

#include <QString>

// Asks the public-address service for this PC's public Internet address.
// Blocks the calling thread for one HTTP exchange (bounded by the limits in
// httpexchange.cpp) and never fails from the caller's point of view: every
// outcome is a text, the empty text for a failed exchange.
QString GetPublicIP();

// The same lookup against any http URL; the window uses the shop's service,
// tests and benchmarks a server on loopback.
QString GetPublicIP(const QString &serviceUrl);
