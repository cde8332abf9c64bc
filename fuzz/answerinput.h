#pragma once

#include <QByteArrayView>

#include <charconv>

// One address-service answer as the fuzzer and the sample files give it, in
// a form a person can read and write with any editor:
//
//   line 1  the status, as a decimal number ("200")
//   line 2  the Content-Type header value ("application/json; charset=utf-8")
//   rest    the body, byte for byte
//
// A line ends at the first LF, which is not part of it. A first line that is
// not a decimal number fitting a long gives status 0; a missing line or body
// is empty.
struct AnswerInput
{
    long status = 0;
    QByteArrayView contentType;
    QByteArrayView body;
};

inline QByteArrayView takeLine(QByteArrayView &rest)
{
    const qsizetype end = rest.indexOf('\n');
    if (end < 0) {
        const QByteArrayView line = rest;
        rest = {};
        return line;
    }
    const QByteArrayView line = rest.first(end);
    rest = rest.sliced(end + 1);
    return line;
}

inline AnswerInput splitAnswerInput(QByteArrayView bytes)
{
    AnswerInput input;
    const QByteArrayView statusLine = takeLine(bytes);
    long status = 0;
    const auto [end, ec] = std::from_chars(statusLine.begin(), statusLine.end(), status);
    if (ec == std::errc() && end == statusLine.end())
        input.status = status;
    input.contentType = takeLine(bytes);
    input.body = bytes;
    return input;
}
