#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The value of the charset parameter of a Content-Type header value, quotes
// removed; empty when the header names none.
QByteArray charsetParameter(QByteArrayView contentType);

// The body as text in the charset its Content-Type names. A body whose
// charset is missing or unknown here is read byte by byte, each byte the
// character of the same code (Latin-1), so no answer is ever refused.
QString decodeBody(QByteArrayView contentType, QByteArrayView body);
