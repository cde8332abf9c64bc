// The system's decoders behind the charset names answers give, and its best
// fit to 7-bit ASCII.
#include "doctestprinting.h"
#include "wintextcodec.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <string>
#include <string_view>

namespace {

// Views a literal with its embedded NULs, where a view made from a plain pointer would end at the
// first one. N counts the terminating NUL, which is left out: "H\0i" is an array of four and gives
// three bytes. The argument must end in a NUL, or its last byte is lost.
template<std::size_t N>
constexpr std::string_view bytes(const char (&text)[N])
{
    return {text, N - 1};
}

// The same for UTF-16 literals, counted in code units: u"a\0b" gives three.
template<std::size_t N>
constexpr std::u16string_view text(const char16_t (&chars)[N])
{
    return {chars, N - 1};
}

std::u16string latin1(std::string_view bytes)
{
    std::u16string out;
    // The cast keeps bytes from 0x80 up positive. Where char is signed, 0xE9 would otherwise be
    // sign-extended to U+FFE9 instead of U+00E9.
    for (char c : bytes)
        out += char16_t(static_cast<unsigned char>(c));
    return out;
}

} // namespace

TEST_CASE("charsets decode as their names say")
{
    struct Row
    {
        std::string_view name;
        std::string_view charset;
        std::string_view bytes;
        std::u16string_view expected;
    };
    // Rows with a NUL among their bytes or in their name go through bytes(), or they would be cut
    // short. In the ill-formed UTF-8 row, ED A0 80 would encode a surrogate, which UTF-8 forbids,
    // so ED cannot start a sequence there and each of the three bytes gets its own U+FFFD. The
    // surrogate pair row reads as D83D DE00, which is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    // The name with a NUL must count as unknown: compared only up to the NUL it would match utf-8
    // and give U+00E9.
    const Row rows[] = {
        {"UTF-8 Vietnamese", "utf-8", "H\xe1\xbb\x93 Ch\xc3\xad Minh", u"H\u1ED3 Ch\u00ED Minh"},
        {"UTF-8 outside the BMP", "utf-8", "\xf0\x9f\x98\x80", u"\U0001F600"},
        {"name in capitals", "UTF-8", "\xc3\xa0", u"\u00E0"},
        {"name without punctuation", "utf8", "\xc3\xa0", u"\u00E0"},
        // One U+FFFD per maximal ill-formed subsequence, as on Linux.
        {"UTF-8 that is not", "utf-8", "caf\xE9 \xC3 \xED\xA0\x80 \xF8\x88\x80\x80\x80",
         u"caf\uFFFD \uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"ISO-8859-1 keeps the C1 controls", "iso-8859-1", "\x80\xE9", u"\u0080\u00E9"},
        {"latin1 alias", "latin1", "\xE9", u"\u00E9"},
        {"ISO-8859-2", "ISO_8859-2", "\xA1\xE8", u"\u0104\u010D"},
        {"ISO-8859-15 has the euro sign", "iso-8859-15", "\xA4", u"\u20AC"},
        {"windows-1252 has it at 0x80", "windows-1252", "\x80\xE9", u"\u20AC\u00E9"},
        {"windows-1258", "windows-1258", "H\xE0 N\xF4i", u"H\u00E0 N\u00F4i"},
        {"windows-1251", "cp1251", "\xCF\xF0", u"\u041F\u0440"},
        {"KOI8-R", "koi8-r", "\xF0\xD2\xC9", u"\u041F\u0440\u0438"},
        {"KOI8-U", "koi8-u", "\xA4\xA6", u"\u0454\u0456"},
        {"IBM866", "ibm866", "\x8F\xE0", u"\u041F\u0440"},
        {"Shift_JIS", "shift_jis", "\x82\xA0\x82\xA2", u"\u3042\u3044"},
        {"EUC-JP", "euc-jp", "\xA4\xA2\xA4\xA4", u"\u3042\u3044"},
        {"GB2312", "gb2312", "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},
        {"GBK", "GBK", "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},
        {"Big5", "big5", "\xA7\x41\xA6\x6E", u"\u4F60\u597D"},
        {"EUC-KR", "euc-kr", "\xBE\xC8\xB3\xE7", u"\uC548\uB155"},
        {"TIS-620", "tis-620", "\xA1\xA2", u"\u0E01\u0E02"},
        // MultiByteToWideChar takes no UTF-16; these follow Qt's decoder.
        {"UTF-16 with a little-endian mark", "utf-16", bytes("\xFF\xFEH\0i\0"), u"Hi"},
        {"UTF-16 with a big-endian mark", "utf-16", bytes("\xFE\xFF\0H\0i"), u"Hi"},
        {"UTF-16 without a mark is little-endian", "utf-16", bytes("H\0i\0"), u"Hi"},
        {"UTF-16LE drops its own mark", "utf-16le", bytes("\xFF\xFEH\0"), u"H"},
        {"UTF-16BE", "UTF-16BE", bytes("\0H\x1E\xC7"), u"H\u1EC7"},
        {"UTF-16BE keeps a mark of the other order", "utf-16be", bytes("\xFF\xFE\0H"), u"\uFFFEH"},
        {"UTF-16 surrogate pair", "utf-16le", bytes("\x3D\xD8\x00\xDE"), u"\U0001F600"},
        {"UTF-16 drops a last odd byte", "utf-16le", bytes("H\0i"), u"H"},
        // Every byte as the character of the same code, as on Linux.
        {"no name", "", bytes("\0\x80\xE9\xFF"), text(u"\0\u0080\u00E9\u00FF")},
        {"unknown name", "x-no-such-charset", "caf\xE9", u"caf\u00E9"},
        {"name cut by a NUL", bytes("utf-8\0x"), "\xC3\xA9", u"\u00C3\u00A9"},
        // ISO-8859-10, -11, -14 and -16 have no Windows code page.
        {"name without a Windows code page", "iso-8859-10", "\xA1", u"\u00A1"},
        {"empty body", "utf-8", "", u""},
    };
    const WinTextCodec codec;
    for (const Row &row : rows) {
        INFO(row.name);
        CHECK(codec.decode(row.charset, row.bytes) == std::u16string(row.expected));
    }
}

TEST_CASE("a code page the system lacks reads like an unknown name")
{
    // Windows has GB18030 (54936) and ISO-2022-JP (50220); Wine 8 has
    // neither, and then the bytes read as Latin-1.
    struct Row
    {
        std::string_view charset;
        // Used only to ask the system whether it has the code page; the codec is given just the
        // charset name.
        UINT codePage;
        std::string_view bytes;
        std::u16string_view decoded;
    };
    // In GB18030 the first two bytes are one character and the next four another, U+0080. In
    // ISO-2022-JP the escape sequences switch to the two-byte set and back to ASCII, and leave no
    // characters of their own.
    const Row rows[] = {
        {"gb18030", 54936, "\xC4\xE3\x81\x30\x81\x30", u"\u4F60\u0080"},
        {"iso-2022-jp", 50220, "\x1B$B$\"\x1B(B", u"\u3042"},
    };
    const WinTextCodec codec;
    for (const Row &row : rows) {
        INFO(std::string(row.charset));
        // The expected text is chosen at run time, so the case holds on either system. In the
        // fallback each byte becomes a character, escape bytes included: the six GB18030 bytes
        // give six characters instead of two.
        const std::u16string expected =
            IsValidCodePage(row.codePage) ? std::u16string(row.decoded) : latin1(row.bytes);
        CHECK(codec.decode(row.charset, row.bytes) == expected);
    }
}

TEST_CASE("text turned into ASCII with the system's best fit")
{
    struct Row
    {
        std::string_view name;
        std::u16string_view text;
        std::string_view expected;
    };
    // Each UTF-16 code unit gives exactly one byte in these rows, a question mark where there is
    // no fit. So the eight letters with a fit become the eight of "Denudoua", and U+1F600, stored
    // as two surrogates, becomes two question marks.
    const Row rows[] = {
        {"ASCII stays", u"{\"ip\":\"203.0.113.7\"}", "{\"ip\":\"203.0.113.7\"}"},
        {"empty", u"", ""},
        {"NUL stays", text(u"a\0b"), bytes("a\0b")},
        // Wine's table for code page 20127: a letter with a stroke or one
        // accent has a fit, one with two marks has none.
        {"letters with a fit", u"\u0110\u00E9\u00F1\u00FC\u0111\u01A1\u01B0\u0103", "Denudoua"},
        {"Vietnamese letters with two marks", u"Vi\u1EC7t \u1EA1", "Vi?t ?"},
        {"CJK", u"\u4E2D", "?"},
        {"a character outside the BMP is two code units", u"\U0001F600", "??"},
    };
    const WinTextCodec codec;
    for (const Row &row : rows) {
        INFO(row.name);
        // The expected view carries its own length, so the text after an embedded NUL is compared
        // as well.
        CHECK(codec.toAscii(row.text) == row.expected);
    }
}
