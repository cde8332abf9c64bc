#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of the first top-level member named exactly "ip", when the whole
// input is one JSON object (blanks around it allowed) that has one: a
// string's content, "true", "false" or "null", a number as jsonNumberText
// writes it with the given decimal separator, and the empty text for an
// object or an array. Nothing when the input is not such an object or the
// number cannot be written.
//
// Only walks the document, never builds it, so any nesting depth is safe.
std::optional<std::u16string> readIpMember(std::string_view json,
                                           std::u16string_view decimalSeparator);
