#include "wintextcodec.h"

#include "text.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <optional>

static_assert(sizeof(wchar_t) == sizeof(char16_t),
              "Windows' wide characters are UTF-16 code units");

namespace {

// The code page of the system's 7-bit ASCII converter.
constexpr UINT UsAscii = 20127;

enum class Decoder { CodePage, Utf8, Utf16, Utf16LE, Utf16BE };

struct Charset
{
    const char *name; // lower case, letters and digits only
    Decoder decoder;
    UINT codePage = 0;
};

// IANA names and the aliases in common use, compared the way ICU (and so
// the Linux program) compares them: case and punctuation do not count.
// ISO-8859-10, -11, -14 and -16 have no Windows code page.
constexpr Charset Charsets[] = {
    {"utf8", Decoder::Utf8},
    {"utf16", Decoder::Utf16},
    {"utf16le", Decoder::Utf16LE},
    {"utf16be", Decoder::Utf16BE},
    {"usascii", Decoder::CodePage, UsAscii},
    {"ascii", Decoder::CodePage, UsAscii},
    {"ansix341968", Decoder::CodePage, UsAscii},
    {"iso646us", Decoder::CodePage, UsAscii},
    {"iso88591", Decoder::CodePage, 28591},
    {"latin1", Decoder::CodePage, 28591},
    {"l1", Decoder::CodePage, 28591},
    {"iso88592", Decoder::CodePage, 28592},
    {"latin2", Decoder::CodePage, 28592},
    {"iso88593", Decoder::CodePage, 28593},
    {"latin3", Decoder::CodePage, 28593},
    {"iso88594", Decoder::CodePage, 28594},
    {"latin4", Decoder::CodePage, 28594},
    {"iso88595", Decoder::CodePage, 28595},
    {"cyrillic", Decoder::CodePage, 28595},
    {"iso88596", Decoder::CodePage, 28596},
    {"arabic", Decoder::CodePage, 28596},
    {"iso88597", Decoder::CodePage, 28597},
    {"greek", Decoder::CodePage, 28597},
    {"iso88598", Decoder::CodePage, 28598},
    {"hebrew", Decoder::CodePage, 28598},
    {"iso88598i", Decoder::CodePage, 38598},
    {"iso88599", Decoder::CodePage, 28599},
    {"latin5", Decoder::CodePage, 28599},
    {"iso885913", Decoder::CodePage, 28603},
    {"iso885915", Decoder::CodePage, 28605},
    {"latin9", Decoder::CodePage, 28605},
    {"windows1250", Decoder::CodePage, 1250},
    {"windows1251", Decoder::CodePage, 1251},
    {"windows1252", Decoder::CodePage, 1252},
    {"windows1253", Decoder::CodePage, 1253},
    {"windows1254", Decoder::CodePage, 1254},
    {"windows1255", Decoder::CodePage, 1255},
    {"windows1256", Decoder::CodePage, 1256},
    {"windows1257", Decoder::CodePage, 1257},
    {"windows1258", Decoder::CodePage, 1258},
    {"cp1250", Decoder::CodePage, 1250},
    {"cp1251", Decoder::CodePage, 1251},
    {"cp1252", Decoder::CodePage, 1252},
    {"cp1253", Decoder::CodePage, 1253},
    {"cp1254", Decoder::CodePage, 1254},
    {"cp1255", Decoder::CodePage, 1255},
    {"cp1256", Decoder::CodePage, 1256},
    {"cp1257", Decoder::CodePage, 1257},
    {"cp1258", Decoder::CodePage, 1258},
    {"koi8r", Decoder::CodePage, 20866},
    {"koi8u", Decoder::CodePage, 21866},
    {"shiftjis", Decoder::CodePage, 932},
    {"sjis", Decoder::CodePage, 932},
    {"mskanji", Decoder::CodePage, 932},
    {"windows31j", Decoder::CodePage, 932},
    {"cp932", Decoder::CodePage, 932},
    {"eucjp", Decoder::CodePage, 20932},
    {"iso2022jp", Decoder::CodePage, 50220},
    {"gb2312", Decoder::CodePage, 936},
    {"euccn", Decoder::CodePage, 936},
    {"gbk", Decoder::CodePage, 936},
    {"cp936", Decoder::CodePage, 936},
    {"gb18030", Decoder::CodePage, 54936},
    {"big5", Decoder::CodePage, 950},
    {"cp950", Decoder::CodePage, 950},
    {"euckr", Decoder::CodePage, 949},
    {"ksc56011987", Decoder::CodePage, 949},
    {"cp949", Decoder::CodePage, 949},
    {"tis620", Decoder::CodePage, 874},
    {"windows874", Decoder::CodePage, 874},
    {"cp874", Decoder::CodePage, 874},
    {"ibm866", Decoder::CodePage, 866},
    {"cp866", Decoder::CodePage, 866},
    {"ibm437", Decoder::CodePage, 437},
    {"cp437", Decoder::CodePage, 437},
    {"ibm850", Decoder::CodePage, 850},
    {"cp850", Decoder::CodePage, 850},
    {"ibm852", Decoder::CodePage, 852},
    {"cp852", Decoder::CodePage, 852},
    {"macintosh", Decoder::CodePage, 10000},
    {"xmaccyrillic", Decoder::CodePage, 10007},
};

std::optional<Charset> findCharset(std::string_view name)
{
    std::string key;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            key += char(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key += c;
    }
    for (const Charset &charset : Charsets) {
        if (key == charset.name)
            return charset;
    }
    return std::nullopt;
}

// MultiByteToWideChar takes no UTF-16 code page (1200, 1201), so these are
// read here, as Qt's decoder reads them: "UTF-16" goes by its byte order
// mark and is little-endian without one; a mark that matches the order is
// dropped, one that does not is kept as a character; a last odd byte waits
// for a partner that never comes and is dropped.
std::u16string decodeUtf16(std::string_view bytes, Decoder order)
{
    const auto unit = [&](std::size_t at, Decoder o) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return o == Decoder::Utf16BE ? char16_t(first << 8 | second)
                                     : char16_t(second << 8 | first);
    };
    std::size_t at = 0;
    if (bytes.size() >= 2) {
        if (order == Decoder::Utf16) {
            const char16_t mark = unit(0, Decoder::Utf16LE);
            order = mark == 0xFFFE ? Decoder::Utf16BE : Decoder::Utf16LE;
            at = mark == 0xFEFF || mark == 0xFFFE ? 2 : 0;
        } else if (unit(0, order) == 0xFEFF) {
            at = 2;
        }
    }
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (; at + 1 < bytes.size(); at += 2)
        text += unit(at, order);
    return text;
}

// Invalid bytes are replaced the code page's way (with flags 0, which the
// ISO-2022 code pages require).
std::optional<std::u16string> decodeCodePage(UINT codePage, std::string_view bytes)
{
    if (!IsValidCodePage(codePage) || bytes.size() > INT_MAX)
        return std::nullopt;
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::u16string text(std::size_t(size), u'\0');
    if (MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()),
                            reinterpret_cast<wchar_t *>(text.data()), size)
        != size)
        return std::nullopt;
    return text;
}

} // namespace

std::u16string WinTextCodec::decode(std::string_view charset, std::string_view bytes) const
{
    // A NUL inside a name would, with punctuation ignored, let a name that
    // is not one pass for a valid name.
    const std::optional<Charset> known =
        charset.find('\0') == std::string_view::npos ? findCharset(charset) : std::nullopt;
    if (!known || bytes.empty())
        return fromLatin1(bytes);
    switch (known->decoder) {
    case Decoder::Utf8:
        // A leading byte order mark is no text: dropped, as decoders do
        // (Qt's on Linux among them); kept, it would end up as "?" in front
        // of the answer. The core's decoder rather than code page 65001:
        // invalid bytes become one U+FFFD per maximal ill-formed
        // subsequence on every Windows version, as on Linux.
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        return fromUtf8(bytes);
    case Decoder::Utf16:
    case Decoder::Utf16LE:
    case Decoder::Utf16BE: return decodeUtf16(bytes, known->decoder);
    case Decoder::CodePage: break;
    }
    // A code page this system lacks reads like an unknown name.
    if (std::optional<std::u16string> text = decodeCodePage(known->codePage, bytes))
        return *std::move(text);
    return fromLatin1(bytes);
}

std::string WinTextCodec::toAscii(std::u16string_view text) const
{
    if (text.empty())
        return {};
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int length = int(std::min<std::size_t>(text.size(), INT_MAX));
    const int size = WideCharToMultiByte(UsAscii, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size > 0 && std::size_t(length) == text.size()) {
        std::string ascii(std::size_t(size), '\0');
        if (WideCharToMultiByte(UsAscii, 0, wide, length, ascii.data(), size, nullptr, nullptr)
            == size)
            return ascii;
    }
    // Without the system's converter: no best fit, only '?'.
    std::string ascii;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        ascii += c < 0x80 ? char(c) : '?';
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000)
            ++i;
    }
    return ascii;
}
