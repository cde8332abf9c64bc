#pragma once

#include <string_view>

// JSON numbers as the address box shows them: one table that both
// programs run, since each reads and writes doubles with its own C
// library (glibc on Linux, MinGW-w64's on Windows).
struct NumberCase
{
    const char *name;
    std::string_view number;
    std::u16string_view decimalSeparator;
    bool converts;
    std::u16string_view expected;
};

inline constexpr NumberCase NumberCases[] = {
    {"integer", "5", u".", true, u"5"},
    {"trailing zero dropped", "2.50", u".", true, u"2.5"},
    {"comma separator", "2.50", u",", true, u"2,5"},
    {"separator of more than one character", "2.50", u"\u066B", true, u"2\u066B5"},
    {"negative", "-2.5", u".", true, u"-2.5"},
    {"zero", "0", u".", true, u"0"},
    // Zero's sign is not shown, whichever way it was written.
    {"negative zero integer", "-0", u".", true, u"0"},
    {"negative zero float", "-0.0", u".", true, u"0"},
    {"one tenth", "0.1", u".", true, u"0.1"},
    {"exponent giving an integer", "1E2", u".", true, u"100"},
    {"exponent with a plus sign", "1.5e+3", u".", true, u"1500"},

    // Fixed notation up to 15 digits before the separator.
    {"15 integer digits", "1e14", u".", true, u"100000000000000"},
    {"16 integer digits", "1e15", u".", true, u"1E15"},
    {"rounded to 15 digits", "999999999999999.4", u".", true, u"999999999999999"},
    {"rounding carries into a 16th digit", "999999999999999.9", u".", true, u"1E15"},
    {"15 significant digits", "0.1234567890123456789", u".", true, u"0.123456789012346"},
    {"16 significant digits", "1234567890.123456", u".", true, u"1234567890.12346"},
    // The double read is 1.000000000000000444…, which rounds down; rounding
    // the text as written would give 1.00000000000001.
    {"the double is rounded, not the text", "1.0000000000000005", u".", true, u"1"},
    // Read correctly rounded: the nearest double lies just above the
    // halfway point between the two 15-digit neighbours.
    {"halfway in the text, above it as a double", "0.1000000000000005", u".", true,
     u"0.100000000000001"},
    {"halfway in the text, below it as a double", "0.1234567890123455", u".", true,
     u"0.123456789012345"},

    // Small magnitudes: fixed from 0.0001 on, scientific below.
    {"one ten-thousandth", "0.0001", u".", true, u"0.0001"},
    {"one ten-thousandth with a comma", "0.0001", u",", true, u"0,0001"},
    // Often described as the last fixed value; the general format writes it
    // in scientific notation.
    {"one hundred-thousandth", "0.00001", u".", true, u"1E-5"},
    {"just below a ten-thousandth", "0.000099999", u".", true, u"9.9999E-5"},
    {"negative exponent", "1e-7", u".", true, u"1E-7"},
    {"negative mantissa and exponent", "-2.5e-7", u".", true, u"-2.5E-7"},
    {"large", "1.5e20", u".", true, u"1.5E20"},
    {"large with a comma", "1.5e20", u",", true, u"1,5E20"},
    {"three-digit exponent", "1.5e200", u".", true, u"1.5E200"},
    {"largest double", "1.7976931348623157e308", u".", true, u"1.79769313486232E308"},
    {"smallest normal double", "2.2250738585072014e-308", u".", true, u"2.2250738585072E-308"},
    {"smallest denormal", "5e-324", u".", true, u"4.94065645841247E-324"},
    {"underflow reads as zero", "1e-400", u".", true, u"0"},
    {"negative underflow reads as zero", "-1e-400", u".", true, u"0"},

    // Long integers: more than eleven characters without a point.
    {"eleven characters through the double", "12345678901", u".", true, u"12345678901"},
    {"eleven characters with a sign", "-1234567890", u".", true, u"-1234567890"},
    {"twelve characters as an integer", "123456789012", u".", true, u"123456789012"},
    {"twelve characters with a sign", "-12345678901", u".", true, u"-12345678901"},
    {"long integer has no grouping", "123456789012", u",", true, u"123456789012"},
    // Read through a double these would lose their last digits.
    {"largest int64", "9223372036854775807", u".", true, u"9223372036854775807"},
    {"smallest int64", "-9223372036854775808", u".", true, u"-9223372036854775808"},
    {"long float with a point stays a double", "1234567890123456.0", u".", true,
     u"1.23456789012346E15"},

    {"past int64", "9223372036854775808", u".", false, {}},
    {"past uint64", "18446744073709551616", u".", false, {}},
    // An exponent is not part of an integer's text.
    {"long integer with an exponent", "123456789012e0", u".", false, {}},
    {"too large for a double", "1e400", u".", false, {}},
    {"too small for a double", "-1e400", u".", false, {}},
    // Not JSON numbers, which the C library would still read.
    {"hexadecimal", "0x10", u".", false, {}},
    {"infinity", "inf", u".", false, {}},
    {"not a number", "nan", u".", false, {}},
    {"leading space", " 1.5", u".", false, {}},
    {"empty", "", u".", false, {}},
};
