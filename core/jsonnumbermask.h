#pragma once

#include <QByteArray>

#include <vector>

// Where one JSON number was written.
struct JsonNumberSpan
{
    qsizetype offset = 0;
    qsizetype length = 0;
};

// JSON text whose numbers have each been overwritten with "0" and blanks,
// and where they were, in document order.
struct MaskedJson
{
    QByteArray text;
    std::vector<JsonNumberSpan> numbers;
};

// Takes the numbers out of the parser's hands. The parser would refuse a
// whole document because of one number too large for a double, read numbers
// by the process's C locale, and not keep an integer's own text; the answer
// needs the numbers only as they were written, and only the one it reads.
//
// Only well-formed numbers outside strings are overwritten. Blanks may stand
// wherever a number may end, so the masked text is valid JSON exactly when
// the original is, with the same structure.
MaskedJson maskJsonNumbers(QByteArray json);
