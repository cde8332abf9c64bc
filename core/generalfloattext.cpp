#include "generalfloattext.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int SignificantDigits = 15;

// Fixed notation from 0.0001 up to values with SignificantDigits digits
// before the separator; scientific outside. The lower bound is the one the
// general format really uses, so 0.00001 is shown as 1E-5, although it is
// often described as lying a decade lower.
constexpr int LowestFixedExponent = -4;
constexpr int HighestFixedExponent = SignificantDigits - 1;

} // namespace

QString generalFloatText(double value, QStringView decimalPoint)
{
    if (value == 0)
        return QStringLiteral("0");

    // Scientific with 14 digits after the point gives exactly 15 significant
    // digits, correctly rounded, and unlike printf ignores the C locale.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, SignificantDigits - 1);
    if (ec != std::errc())
        return {};
    std::string_view text(buffer, size_t(end - buffer));

    const bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    QString out;
    if (negative)
        out += u'-';
    if (exponent >= LowestFixedExponent && exponent <= HighestFixedExponent) {
        if (exponent >= 0) {
            const size_t integerDigits = size_t(exponent) + 1;
            if (digits.size() <= integerDigits) {
                out += QLatin1StringView(digits.data(), qsizetype(digits.size()));
                out += QString(qsizetype(integerDigits - digits.size()), u'0');
            } else {
                out += QLatin1StringView(digits.data(), qsizetype(integerDigits));
                out += decimalPoint;
                out += QLatin1StringView(digits.data() + integerDigits,
                                         qsizetype(digits.size() - integerDigits));
            }
        } else {
            out += u'0';
            out += decimalPoint;
            out += QString(qsizetype(-exponent - 1), u'0');
            out += QLatin1StringView(digits.data(), qsizetype(digits.size()));
        }
        return out;
    }

    out += QLatin1Char(digits.front());
    if (digits.size() > 1) {
        out += decimalPoint;
        out += QLatin1StringView(digits.data() + 1, qsizetype(digits.size() - 1));
    }
    out += u'E';
    out += QString::number(exponent); // "-7" or "20": no plus sign, no padding
    return out;
}
