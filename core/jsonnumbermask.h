#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Takes the numbers out of the JSON parser's hands. The parser would refuse
// a whole document because of one number too large for a double, and does
// not keep an integer's own text; the answer needs the numbers only as they
// were written, and only the one it reads.
//
// Only well-formed numbers outside strings are overwritten, each with "0"
// and blanks. Blanks may stand wherever a number may end, so the masked text
// is valid JSON exactly when the original is, with the same structure, and
// the n-th number the parser meets in it is the n-th number of the original.
std::string maskJsonNumbers(std::string json);

// The text of the n-th (from 0) well-formed number outside strings, as
// written; empty when there are not that many. Found by the same scan as the
// mask, so that no list of every number's place has to be kept: a body of a
// million digits and commas would make that list many times its own size.
std::string_view jsonNumberAt(std::string_view json, std::size_t index);
