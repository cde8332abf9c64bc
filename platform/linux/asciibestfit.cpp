#include "asciibestfit.h"

#include <QString>

#include <array>
#include <atomic>

namespace {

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

// Filled in as characters turn up, each normalised once: an answer has a
// handful of non-ASCII letters, so normalising all 65,536 code units up
// front would hold every start up by several milliseconds, while
// normalising anew for each unit of a large body would cost far more.
// Zero marks a unit not seen yet (no non-ASCII unit fits to zero); with
// relaxed atomics two threads that race on a unit both store the same fit.
char cachedFitOf(char16_t u)
{
    static std::array<std::atomic<char>, 0x10000> table{};
    std::atomic<char> &slot = table[u];
    char fit = slot.load(std::memory_order_relaxed);
    if (fit == 0) {
        fit = fitOf(u);
        slot.store(fit, std::memory_order_relaxed);
    }
    return fit;
}

} // namespace

std::string toAsciiBestFit(std::u16string_view text)
{
    std::string ascii(text.size(), '?');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        ascii[i] = u < 0x80 ? char(u) : cachedFitOf(u);
    }
    return ascii;
}
