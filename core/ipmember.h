#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of the first top-level member named exactly "ip", when the whole
// input is one JSON object (blanks around it allowed) that has one: a
// string's content, "true", "false" or "null", a number as jsonNumberText
// writes it with the locale's decimal separator, and the empty text for an
// object or an array. Nothing when the input is not such an object or the
// number cannot be written.
//
// Only walks the document, never builds it, so any nesting depth is safe.
std::optional<QString> readIpMember(const QByteArray &json);
