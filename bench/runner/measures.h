#pragma once

#include "probeoutcome.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// What the runner's reports share: the loopback service's answer, how
// figures are written, and medians over probe outcomes.

// Shaped like a real answer of the address service: the address and a few
// members around it, one with Vietnamese letters.
extern const QByteArray ServiceAnswer;
extern const QString ServiceAnswerAddress;

QString ms(double value);
QString mib(double kb);
// A difference in KiB or MiB, with its sign.
QString signedMemory(double kb);
QString signedMs(double value);
QString ratio(double ours, double anchor);
QString verdict(bool holds);

// A line on stderr, so the report on stdout stays clean.
void progress(const QString &text);

using Quantity = std::function<double(const ProbeOutcome &)>;

// The median of one quantity over a set of probe outcomes.
double medianOf(const QList<ProbeOutcome> &outcomes, const Quantity &quantity);

Quantity sinceSpawn(const char *stamp);
Quantity between(const char *from, const char *to);
Quantity value(const char *name);
