#include "jsonnumbertext.h"

#include "generalfloattext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// Up to this many characters a number always goes through the double.
constexpr qsizetype LongestFloatText = 11;

// strtod follows the process's LC_NUMERIC, which the user's environment
// sets; JSON numbers always use '.'.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

} // namespace

std::optional<QString> jsonNumberText(QByteArrayView number, QStringView decimalPoint)
{
    if (number.size() > LongestFloatText && !number.contains('.')) {
        qint64 value = 0;
        const auto [end, ec] = std::from_chars(number.begin(), number.end(), value);
        if (ec != std::errc() || end != number.end())
            return std::nullopt; // out of range, or written with an exponent
        return QString::number(value);
    }

    // Too large a magnitude reads as infinity, which no text stands for;
    // too small a one reads as zero or a denormal, which is still a number.
    const std::string text(number.begin(), number.end());
    const locale_t c = cLocale();
    if (!c)
        return std::nullopt;
    char *end = nullptr;
    const double value = strtod_l(text.c_str(), &end, c);
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return generalFloatText(value, decimalPoint);
}
