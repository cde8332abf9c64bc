#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// A request head as a LoopbackHttpServer received it, byte for byte, with
// just enough parsing to check what a client put on the wire.
class RecordedRequest
{
public:
    explicit RecordedRequest(QByteArray head);

    // The first line without its CRLF, e.g. "GET /json HTTP/1.1".
    QByteArray requestLine() const;

    // Every value sent under this name (compared without case), each
    // without the blanks around it.
    QList<QByteArray> headerValues(QByteArrayView name) const;

private:
    QList<QByteArray> headerLines() const;

    QByteArray m_raw;
};
