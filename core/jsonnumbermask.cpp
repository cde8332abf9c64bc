#include "jsonnumbermask.h"

#include <QByteArrayView>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool canContinueNumber(char c)
{
    return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(QByteArrayView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && t[i] == '-')
        ++i;
    if (i >= n || !isDigit(t[i]))
        return false;
    if (t[i] == '0') {
        ++i;
    } else {
        while (i < n && isDigit(t[i]))
            ++i;
    }
    if (i < n && t[i] == '.') {
        ++i;
        if (i >= n || !isDigit(t[i]))
            return false;
        while (i < n && isDigit(t[i]))
            ++i;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (i >= n || !isDigit(t[i]))
            return false;
        while (i < n && isDigit(t[i]))
            ++i;
    }
    return i == n;
}

} // namespace

MaskedJson maskJsonNumbers(QByteArray json)
{
    MaskedJson masked;
    const qsizetype n = json.size();
    // Reading through data() once detaches before the loop; the bytes are
    // then changed in place.
    char *const bytes = json.data();
    bool inString = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && !isDigit(c))
            continue;
        qsizetype end = i + 1;
        while (end < n && canContinueNumber(bytes[end]))
            ++end;
        const qsizetype length = end - i;
        if (isJsonNumber(QByteArrayView(bytes + i, length))) {
            masked.numbers.push_back({i, length});
            bytes[i] = '0';
            for (qsizetype k = i + 1; k < end; ++k)
                bytes[k] = ' ';
        }
        i = end - 1;
    }
    masked.text = std::move(json);
    return masked;
}
