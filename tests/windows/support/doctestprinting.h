/*
 * Teaches doctest to print UTF-16 strings and views by specializing its StringMaker for both, each
 * passing its text to one converter. The converter walks the code units once, joins surrogate
 * pairs, escapes what would not show, and writes the rest as UTF-8 between quotes. Include it
 * before the assertions that compare such texts, so that the specializations are seen first.
 */
#pragma once

#include <doctest/doctest.h>

#include <string>
#include <string_view>

// UTF-16 texts in doctest's messages as UTF-8, with control characters and
// lone surrogates escaped, so that a failed comparison shows both texts.
namespace doctest {

inline String utf16ForMessage(std::u16string_view text)
{
    std::string out = "u\"";
    const auto hex = [&](unsigned value) {
        static constexpr char Digits[] = "0123456789ABCDEF";
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += Digits[(value >> shift) & 0xF];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000) {
            // Joins the pair and steps past its second half: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if ((c >= 0xD800 && c < 0xE000) || c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            hex(unsigned(c));
            continue;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    out += '"';
    // The length is passed along, so the result does not depend on a terminator.
    return String(out.data(), String::size_type(out.size()));
}

template<>
struct StringMaker<std::u16string>
{
    static String convert(const std::u16string &text) { return utf16ForMessage(text); }
};

template<>
struct StringMaker<std::u16string_view>
{
    static String convert(std::u16string_view text) { return utf16ForMessage(text); }
};

} // namespace doctest
