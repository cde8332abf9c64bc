#include "jsonnumbertext.h"

#include "generalfloattext.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Up to this many characters a number always goes through the double.
constexpr std::size_t LongestFloatText = 11;

// The characters a JSON number is written with. The C library's reading
// takes more (spaces, "inf", "nan", hexadecimal), none of which is JSON.
bool onlyNumberCharacters(std::string_view number)
{
    return !number.empty() && number.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

// The number read as the nearest double, or nothing when it lies beyond a
// double's range. The C library reads it correctly rounded, but with the
// decimal point of the process's locale, which the Linux program takes
// from the desktop's setting (a comma in many); JSON's point is put in its
// place. Too small a magnitude reads as zero or a denormal, which is still
// a number.
std::optional<double> readDouble(std::string_view number)
{
    std::string text(number);
    const char *const point = std::localeconv()->decimal_point;
    if (const std::size_t at = text.find('.'); at != std::string::npos && point && *point)
        text.replace(at, 1, point);
    char *stop = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || std::isnan(value)
        || (errno == ERANGE && std::isinf(value)))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::u16string> jsonNumberText(std::string_view number,
                                             std::u16string_view decimalSeparator)
{
    if (!onlyNumberCharacters(number))
        return std::nullopt;
    if (number.size() > LongestFloatText && number.find('.') == std::string_view::npos) {
        std::int64_t value = 0;
        const auto [stop, ec] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc() || stop != number.data() + number.size())
            return std::nullopt; // out of range, or written with an exponent
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }
    const std::optional<double> value = readDouble(number);
    if (!value)
        return std::nullopt;
    return generalFloatText(*value, decimalSeparator);
}
