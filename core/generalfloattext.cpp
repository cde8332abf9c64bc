#include "generalfloattext.h"

#include <cstdio>
#include <cstdlib>
#include <string>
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

std::u16string generalFloatText(double value, std::u16string_view decimalSeparator)
{
    if (value == 0)
        return u"0";

    // Scientific with 14 digits after the point gives exactly 15 significant
    // digits, correctly rounded from the double's exact value. Its point is
    // the C locale's, whatever that is, so only the digits are taken: the
    // first, those after the point, and the exponent after the 'e'.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.14e", value);
    if (length <= 0 || std::size_t(length) >= sizeof buffer)
        return {};
    const std::string_view text(buffer, std::size_t(length));
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos)
        return {}; // not finite
    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    // The digits are ASCII, and so is every character below but the
    // separator.
    const auto ascii = [](std::string_view text) {
        return std::u16string(text.begin(), text.end());
    };
    std::u16string out;
    if (negative)
        out += u'-';
    if (exponent >= LowestFixedExponent && exponent <= HighestFixedExponent) {
        if (exponent >= 0) {
            const size_t integerDigits = size_t(exponent) + 1;
            const std::string_view all(digits);
            if (digits.size() <= integerDigits) {
                out += ascii(all);
                out.append(integerDigits - digits.size(), u'0');
            } else {
                out += ascii(all.substr(0, integerDigits));
                out += decimalSeparator;
                out += ascii(all.substr(integerDigits));
            }
        } else {
            out += u'0';
            out += decimalSeparator;
            out.append(std::size_t(-exponent - 1), u'0');
            out += ascii(digits);
        }
        return out;
    }

    out += char16_t(digits.front());
    if (digits.size() > 1) {
        out += decimalSeparator;
        out += ascii(std::string_view(digits).substr(1));
    }
    out += u'E';
    out += ascii(std::to_string(exponent)); // "-7" or "20": no plus sign, no padding
    return out;
}
