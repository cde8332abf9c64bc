#include "asciibestfit.h"

#include <QString>

#include <array>

namespace {

using FitTable = std::array<char, 0x10000>;

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Letters whose stroke or missing dot is part of the letter, so that no
// canonical decomposition leads back to the plain one.
char strokeLetter(char16_t u)
{
    switch (u) {
    case u'Đ': return 'D';
    case u'đ': return 'd';
    case u'Ħ': return 'H';
    case u'ħ': return 'h';
    case u'ı': return 'i';
    case u'Ł': return 'L';
    case u'ł': return 'l';
    case u'Ø': return 'O';
    case u'ø': return 'o';
    case u'Ŧ': return 'T';
    case u'ŧ': return 't';
    case u'ƀ': return 'b';
    case u'Ɨ': return 'I';
    case u'Ƶ': return 'Z';
    case u'ƶ': return 'z';
    case u'Ǥ': return 'G';
    case u'ǥ': return 'g';
    default: return 0;
    }
}

char fitOf(char16_t u)
{
    if (u < 0x80)
        return char(u);
    if (QChar::isSurrogate(u))
        return '?';
    if (const char stroke = strokeLetter(u))
        return stroke;
    // The full canonical decomposition puts the base letter first: "ế" is
    // "e" followed by the circumflex and the acute.
    const QString decomposed = QString(QChar(u)).normalized(QString::NormalizationForm_D);
    if (!decomposed.isEmpty() && isAsciiLetter(decomposed.front()))
        return char(decomposed.front().unicode());
    return '?';
}

// Built once: normalising a character per byte of a large body would cost
// far more than the table.
const FitTable &fitTable()
{
    static const FitTable table = [] {
        FitTable t{};
        for (char32_t u = 0; u < t.size(); ++u)
            t[u] = fitOf(char16_t(u));
        return t;
    }();
    return table;
}

} // namespace

QByteArray toAsciiBestFit(QStringView text)
{
    const FitTable &table = fitTable();
    QByteArray ascii(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        ascii[i] = table[text[i].unicode()];
    return ascii;
}
