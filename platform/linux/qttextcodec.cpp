#include "bodydecoding.h"

#include <QStringDecoder>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// A parameter value is a token or a quoted string; in a quoted string a
// backslash takes the next character literally and a ';' does not end it.
// Returns the value and advances pos past it.
QByteArray parameterValue(QByteArrayView text, qsizetype &pos)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    QByteArray value;
    if (pos < text.size() && text[pos] == '"') {
        for (++pos; pos < text.size() && text[pos] != '"'; ++pos) {
            if (text[pos] == '\\' && pos + 1 < text.size())
                ++pos;
            value.append(text[pos]);
        }
        while (pos < text.size() && text[pos] != ';')
            ++pos;
        return value;
    }
    const qsizetype start = pos;
    while (pos < text.size() && text[pos] != ';')
        ++pos;
    return trimmed(text.sliced(start, pos - start)).toByteArray();
}

} // namespace

QByteArray charsetParameter(QByteArrayView contentType)
{
    // The media type comes first and has no parameters of its own to skip.
    qsizetype pos = contentType.indexOf(';');
    if (pos < 0)
        return {};
    while (pos < contentType.size()) {
        ++pos; // past the ';'
        const qsizetype nameStart = pos;
        while (pos < contentType.size() && contentType[pos] != '=' && contentType[pos] != ';')
            ++pos;
        const QByteArrayView name = trimmed(contentType.sliced(nameStart, pos - nameStart));
        if (pos >= contentType.size() || contentType[pos] == ';')
            continue; // a parameter without a value
        ++pos;        // past the '='
        QByteArray value = parameterValue(contentType, pos);
        if (name.compare("charset", Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString decodeBody(QByteArrayView contentType, QByteArrayView body)
{
    const QByteArray charset = charsetParameter(contentType);
    // A name with a NUL in it would reach the converter cut short, as
    // another, valid name.
    if (!charset.isEmpty() && !charset.contains('\0')) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromLatin1(body);
}
