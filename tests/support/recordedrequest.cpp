#include "recordedrequest.h"

RecordedRequest::RecordedRequest(QByteArray head)
    : m_raw(std::move(head))
{
}

QByteArray RecordedRequest::requestLine() const
{
    const qsizetype end = m_raw.indexOf("\r\n");
    return end < 0 ? m_raw : m_raw.left(end);
}

QList<QByteArray> RecordedRequest::headerLines() const
{
    QList<QByteArray> lines = m_raw.split('\n');
    QList<QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            break; // the blank line that ends the head
        headers.append(line);
    }
    return headers;
}

QList<QByteArray> RecordedRequest::headerValues(QByteArrayView name) const
{
    QList<QByteArray> values;
    for (const QByteArray &line : headerLines()) {
        const qsizetype colon = line.indexOf(':');
        if (colon >= 0 && QByteArrayView(line).first(colon).compare(name, Qt::CaseInsensitive) == 0)
            values.append(line.mid(colon + 1).trimmed());
    }
    return values;
}
