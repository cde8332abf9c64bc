#pragma once

#include <string>
#include <string_view>

// A finite double in the general format the program has always shown numbers
// in: at most 15 significant digits, trailing zeros dropped, fixed notation
// for moderate magnitudes and otherwise "1.5E20" / "1E-7" style, with the
// given decimal separator and no digit grouping. Zero, either sign, is "0".
std::u16string generalFloatText(double value, std::u16string_view decimalSeparator);
