#pragma once

#include <string>
#include <string_view>

// The value of the charset parameter of a Content-Type header value, quotes
// removed; empty when the header names none, or names one with a NUL in it
// (which would reach a converter cut short, as another, valid name).
std::string charsetParameter(std::string_view contentType);
