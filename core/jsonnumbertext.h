#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text a JSON number is shown as, from the number exactly as it was
// written. A number of more than eleven characters without a decimal point
// is taken as a 64-bit integer, so that long digit strings are not cut to 15
// significant digits; any other number is read as a double and written in
// the general format. Nothing when the number does not fit the type it is
// read as.
std::optional<std::u16string> jsonNumberText(std::string_view number,
                                             std::u16string_view decimalSeparator);
