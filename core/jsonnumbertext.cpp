#include "jsonnumbertext.h"

#include "generalfloattext.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Up to this many characters a number always goes through the double.
constexpr std::size_t LongestFloatText = 11;

// True when a well-formed JSON number that a double cannot hold is too small
// rather than too large: its leading significant digit lies after the
// decimal point once the exponent is applied. (All zeros is never out of
// range.)
bool belowDoubleRange(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = digits.front() == '-';
        if (digits.front() == '+' || digits.front() == '-')
            digits.remove_prefix(1);
        // Saturates: beyond a few thousand the answer no longer changes.
        for (char c : digits) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 1'000'000'000)
                break;
        }
        if (negative)
            exponent = -exponent;
    }
    // The decimal position of the first significant digit: 0 for "1.5",
    // -3 for "0.0015", 2 for "150".
    const std::size_t point = mantissa.find('.');
    const std::size_t integerEnd = point == std::string_view::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return true;
    const std::int64_t position = first < integerEnd ? std::int64_t(integerEnd - first) - 1
                                                     : -std::int64_t(first - integerEnd);
    return position + exponent < 0;
}

} // namespace

std::optional<std::u16string> jsonNumberText(std::string_view number,
                                             std::u16string_view decimalSeparator)
{
    const char *const begin = number.data();
    const char *const end = begin + number.size();
    if (number.size() > LongestFloatText && number.find('.') == std::string_view::npos) {
        std::int64_t value = 0;
        const auto [stop, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || stop != end)
            return std::nullopt; // out of range, or written with an exponent
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }

    // from_chars reads JSON's '.' whatever the process's locale. Too large a
    // magnitude is out of range, which no text stands for; too small a one
    // reads as zero or a denormal, which is still a number.
    double value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports underflow as out of range too, and leaves the
        // value alone; a number too small for a double is zero, as a
        // C library read would give.
        if (stop != end || !belowDoubleRange(number))
            return std::nullopt;
        value = 0;
    } else if (ec != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return generalFloatText(value, decimalSeparator);
}
