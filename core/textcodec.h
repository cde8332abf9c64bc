#pragma once

#include <string>
#include <string_view>

// The two text conversions of an answer that each platform does its own way.
class TextCodec
{
public:
    virtual ~TextCodec() = default;

    // The bytes as text in the named charset (an IANA name, any case). An
    // empty name, or one this platform cannot map, reads each byte as the
    // character of the same code, so no answer is ever refused.
    virtual std::u16string decode(std::string_view charset, std::string_view bytes) const = 0;

    // The text as 7-bit ASCII: ASCII stays, a character outside it becomes a
    // close ASCII letter where the platform's best-fit table has one and '?'
    // otherwise (one '?' per UTF-16 code unit, or per surrogate pair, as the
    // platform's converter has it).
    virtual std::string toAscii(std::u16string_view text) const = 0;
};
