#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The text a JSON number is shown as, from the number exactly as it was
// written. A long number without a decimal point is taken as a 64-bit
// integer, so that long digit strings are not cut to 15 significant digits;
// any other number is read as a double and written in the general format.
// Empty when the number does not fit the type it is read as.
std::optional<QString> jsonNumberText(QByteArrayView number, QStringView decimalPoint);
