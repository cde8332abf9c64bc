#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How an address service's answer reads, as one table that the tests of both
// programs run: the Linux tests through Qt Test, the Windows tests through
// doctest under Wine; each once as a pure reading of the answer (status,
// Content-Type, body) and once served from a real server on 127.0.0.1.
//
// A row whose outcome rests on the platform's own tables (a charset one
// system knows and the other does not, a best-fit letter) says which
// platform it holds for.

enum class OnPlatform { Both, Linux, Windows };

struct AnswerCase
{
    std::string_view name;
    long status;
    std::string_view contentType; // the Content-Type header's value; none when empty
    std::string_view body;
    std::u16string_view decimalSeparator; // the user's regional setting
    std::u16string_view expected;
    OnPlatform platform = OnPlatform::Both;
};

// Literals that hold a NUL, which would end a string_view made from a
// pointer alone.
template<std::size_t N>
constexpr std::string_view bytesWithNul(const char (&text)[N])
{
    return {text, N - 1};
}

template<std::size_t N>
constexpr std::u16string_view textWithNul(const char16_t (&text)[N])
{
    return {text, N - 1};
}

inline constexpr AnswerCase AnswerCases[] = {
    // Where the address is found.
    {"address with Vietnamese neighbour", 200, "application/json; charset=utf-8",
     "{\"ip\":\"203.0.113.7\",\"city\":\"H\xe1\xbb\x93 Ch\xc3\xad Minh\"}", u".", u"203.0.113.7"},
    {"ip not the first member", 200, "application/json",
     R"({"city":"Hanoi","org":"AS0 Example","ip":"198.51.100.23"})", u".", u"198.51.100.23"},
    {"first of several ip members wins", 200, "application/json",
     R"({"ip":"203.0.113.7","ip":"198.51.100.1","ip":{"v4":"198.51.100.2"}})", u".",
     u"203.0.113.7"},
    {"IP in capitals only gives the whole body", 200, "application/json", R"({"IP":"203.0.113.7"})",
     u".", u"{\"IP\":\"203.0.113.7\"}"},
    {"ip only inside a nested object gives the whole body", 200, "application/json",
     R"({"geo":{"ip":"203.0.113.7"}})", u".", u"{\"geo\":{\"ip\":\"203.0.113.7\"}}"},
    {"array gives the whole body", 200, "application/json", R"(["203.0.113.7"])", u".",
     u"[\"203.0.113.7\"]"},
    {"string gives the whole body", 200, "application/json", R"("203.0.113.7")", u".",
     u"\"203.0.113.7\""},
    {"plain text gives the whole body", 200, "text/plain", "203.0.113.7\n", u".", u"203.0.113.7\n"},

    // The status.
    {"299 is a success", 299, "application/json", R"({"ip":"203.0.113.7"})", u".", u"203.0.113.7"},
    {"redirect gives the empty text", 301, "application/json", R"({"ip":"203.0.113.7"})", u".",
     u""},
    {"300 gives the empty text", 300, "application/json", R"({"ip":"203.0.113.7"})", u".", u""},
    {"not found with ip gives the empty text", 404, "application/json", R"({"ip":"203.0.113.7"})",
     u".", u""},
    {"server error with ip gives the empty text", 500, "application/json",
     R"({"ip":"203.0.113.7"})", u".", u""},
    {"204 without a body", 204, "", "", u".", u""},
    {"200 with an empty body", 200, "application/json; charset=utf-8", "", u".", u""},

    // Values other than strings.
    {"number 5", 200, "application/json", R"({"ip":5})", u".", u"5"},
    {"object value is the empty text", 200, "application/json", R"({"ip":{"v4":"203.0.113.7"}})",
     u".", u""},
    {"array value is the empty text", 200, "application/json", R"({"ip":["203.0.113.7"]})", u".",
     u""},
    {"null", 200, "application/json", R"({"ip":null})", u".", u"null"},
    {"true", 200, "application/json", R"({"ip":true})", u".", u"true"},
    {"false", 200, "application/json", R"({"ip":false})", u".", u"false"},
    {"2.50 with a decimal comma", 200, "application/json", R"({"ip":2.50})", u",", u"2,5"},
    {"2.50 with a decimal point", 200, "application/json", R"({"ip":2.50})", u".", u"2.5"},
    // A twelve-character integer read as a double would still print whole;
    // nineteen digits would not, and must not lose any.
    {"twelve-character integer", 200, "application/json", R"({"ip":123456789012})", u".",
     u"123456789012"},
    {"nineteen-digit integer", 200, "application/json", R"({"ip":1234567890123456789})", u".",
     u"1234567890123456789"},
    {"long integer with a decimal comma has no grouping", 200, "application/json",
     R"({"ip":123456789012})", u",", u"123456789012"},
    // "-0" reaches a SAX handler as the integer 0, without its sign.
    {"negative zero", 200, "application/json", R"({"ip":-0})", u".", u"0"},
    {"large exponent", 200, "application/json", R"({"ip":1.5e20})", u".", u"1.5E20"},
    {"large exponent with a decimal comma", 200, "application/json", R"({"ip":1.5e20})", u",",
     u"1,5E20"},
    {"integer past 64 bits gives the whole body", 200, "application/json",
     R"({"ip":9223372036854775808})", u".", u"{\"ip\":9223372036854775808}"},
    {"number too large for a double gives the whole body", 200, "application/json",
     R"({"ip":1e400})", u".", u"{\"ip\":1e400}"},
    // The parser refuses any document holding such a number, though the
    // number is not the address.
    {"number too large for a double in another member", 200, "application/json",
     R"({"ip":"203.0.113.7","n":1e400})", u".", u"203.0.113.7"},

    // What may surround the object.
    {"blanks and a line break after the object", 200, "application/json",
     "{\"ip\":\"203.0.113.7\"} \t\r\n", u".", u"203.0.113.7"},
    {"text after the object gives the whole body", 200, "application/json",
     "{\"ip\":\"203.0.113.7\"} trailing", u".", u"{\"ip\":\"203.0.113.7\"} trailing"},
    {"a second object after the first gives the whole body", 200, "application/json",
     R"({"ip":"203.0.113.7"}{"ip":"1"})", u".", u"{\"ip\":\"203.0.113.7\"}{\"ip\":\"1\"}"},
    {"NUL bytes around the object give the whole body", 200, "application/json",
     bytesWithNul("\0{\"ip\":\"203.0.113.7\"}\0"), u".",
     textWithNul(u"\0{\"ip\":\"203.0.113.7\"}\0")},
    {"NUL byte inside the address string gives the whole body", 200, "application/json",
     bytesWithNul("{\"ip\":\"203.0.113.7\0\"}"), u".", textWithNul(u"{\"ip\":\"203.0.113.7\0\"}")},

    // Characters and charsets.
    {"escapes in the address resolved", 200, "application/json",
     R"({"ip":"203.0.113.7\/32 \u0041"})", u".", u"203.0.113.7/32 A"},
    {"escaped non-ASCII kept", 200, "application/json", R"({"ip":"\u1ebf\u0110"})", u".",
     u"\u1ebf\u0110"},
    {"escaped NUL inside the address", 200, "application/json", R"({"ip":"203.0.113.7\u0000x"})",
     u".", textWithNul(u"203.0.113.7\0x")},
    {"non-ASCII address letters folded to ASCII", 200, "application/json; charset=utf-8",
     "{\"ip\":\"\xe1\xba\xbf\xc4\x90\xe4\xb8\xad\"}", u".", u"eD?", OnPlatform::Linux},
    // The folding comes before the parsing, so it applies to names as well.
    {"accented member name read as ip", 200, "application/json; charset=utf-8",
     "{\"\xc3\xadp\":\"203.0.113.7\"}", u".", u"203.0.113.7", OnPlatform::Linux},
    {"windows-1258 body with an address", 200, "application/json; charset=windows-1258",
     "{\"city\":\"H\xE0 N\xF4\xF2i\",\"ip\":\"203.0.113.7\"}", u".", u"203.0.113.7"},
    // In windows-1258 tone marks are separate combining characters.
    {"windows-1258 body shown whole", 200, "text/plain; charset=windows-1258",
     "Vi\xEA\xF2t Nam, \xD0\xE0 N\xE3\xDEng", u".",
     u"Vi\u00EA\u0323t Nam, \u0110\u00E0 N\u0103\u0303ng", OnPlatform::Linux},
    {"quoted charset name in capitals", 200, "text/plain; CHARSET=\"UTF-8\"", "Xin ch\xc3\xa0o",
     u".", u"Xin ch\u00e0o"},
    {"unknown charset read as Latin-1", 200, "text/plain; charset=x-no-such-charset",
     "caf\xE9 \xC3\xA0", u".", u"caf\u00e9 \u00c3\u00a0"},
    // Cut at the NUL, the name would read as a valid "utf-8".
    {"charset name with a NUL read as Latin-1", 200, bytesWithNul("text/plain; charset=utf-8\0x"),
     "\xC3\xA9", u".", u"\u00c3\u00a9"},
    {"no charset: UTF-8 bytes read as Latin-1", 200, "application/json", "H\xc3\xa0 N\xe1\xbb\x99i",
     u".", u"H\u00c3\u00a0 N\u00e1\u00bb\u0099i"},
    // Bytes that are not UTF-8 decode to U+FFFD, which the 7-bit copy turns
    // into '?': the JSON around them stays readable.
    {"body declared UTF-8 that is not, holding an address", 200, "application/json; charset=utf-8",
     "{\"city\":\"H\xE0 N\xF4i\",\"ip\":\"203.0.113.7\"}", u".", u"203.0.113.7"},
    {"body declared UTF-8 that is not, shown whole", 200, "text/plain; charset=utf-8",
     "caf\xE9 \xC3 \xED\xA0\x80 \xF8\x88\x80\x80\x80", u".",
     u"caf\uFFFD \uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", OnPlatform::Linux},
    {"every byte kept as Latin-1 where no charset is named", 200, "", bytesWithNul("\0\x80\xFF"),
     u".", textWithNul(u"\0\u0080\u00FF")},

    // ---- Windows only: outcomes that rest on the system's own tables ----
    // The best fit of code page 20127 as Wine has it: a letter with a
    // stroke or a single accent has a fit, one with two marks (most
    // Vietnamese vowels with a tone) and a CJK character have none.
    {"non-ASCII address letters through the system's best fit", 200,
     "application/json; charset=utf-8", "{\"ip\":\"\xe1\xba\xbf\xc4\x90\xe4\xb8\xad\"}", u".",
     u"?D?", OnPlatform::Windows},
    {"accented member name read as ip through the system's best fit", 200,
     "application/json; charset=utf-8", "{\"\xc3\xadp\":\"203.0.113.7\"}", u".", u"203.0.113.7",
     OnPlatform::Windows},
    {"Vietnamese address letters through the system's best fit", 200,
     "application/json; charset=utf-8", "{\"ip\":\"Vi\xe1\xbb\x87t \xc4\x90\xc3\xa0 N\xc4\x83ng\"}",
     u".", u"Vi?t Da Nang", OnPlatform::Windows},
    // ISO-8859-10 has no Windows code page; ICU on Linux has one.
    {"charset without a Windows code page read as Latin-1", 200, "text/plain; charset=iso-8859-10",
     "\xA1\xBF", u".", u"\u00A1\u00BF", OnPlatform::Windows},
};

// Answers too long or too binary to write out: built when asked for.
struct BuiltAnswerCase
{
    std::string name;
    long status;
    std::string contentType;
    std::string body;
    std::u16string decimalSeparator;
    std::u16string expected;
    OnPlatform platform = OnPlatform::Both;

    AnswerCase view() const
    {
        return {name, status, contentType, body, decimalSeparator, expected, platform};
    }
};

namespace answercases {

inline std::string repeated(std::string_view text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// ASCII, or each byte as the character of the same code.
inline std::u16string latin1(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text += static_cast<char16_t>(static_cast<unsigned char>(c));
    return text;
}

inline std::string utf16le(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xff);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

} // namespace answercases

inline std::vector<BuiltAnswerCase> builtAnswerCases()
{
    using answercases::latin1;
    using answercases::repeated;
    const std::string json = "application/json";
    const std::u16string address = u"203.0.113.7";
    const std::string longText = repeated("203.0.113.7 ", 100000 / 12 + 1).substr(0, 100000);
    const std::u16string vietnamese = u"{\"city\":\"H\u00e0 N\u1ed9i\",\"ip\":\"203.0.113.7\"}";

    std::vector<BuiltAnswerCase> cases;
    const auto wholeBody = [&](std::string name, std::string body) {
        std::u16string expected = latin1(body);
        cases.push_back({std::move(name), 200, json, std::move(body), u".", std::move(expected)});
    };
    // Nesting this deep overflows the stack of a recursive reader.
    cases.push_back({"array member nested 100000 levels deep before ip", 200, json,
                     "{\"x\":" + std::string(100000, '[') + "1" + std::string(100000, ']')
                         + ",\"ip\":\"203.0.113.7\"}",
                     u".", address});
    cases.push_back({"object nested 100000 levels deep before ip", 200, json,
                     "{\"deep\":" + repeated("{\"a\":", 100000) + "1" + std::string(100000, '}')
                         + ",\"ip\":\"203.0.113.7\"}",
                     u".", address});
    cases.push_back({"ip holding arrays nested 100000 levels deep", 200, json,
                     "{\"ip\":" + std::string(100000, '[') + std::string(100000, ']') + "}", u".",
                     u""});
    cases.push_back({"duplicate ip members, the second nested deep", 200, json,
                     "{\"ip\":\"203.0.113.7\",\"ip\":" + repeated("{\"a\":", 100000) + "1"
                         + std::string(100000, '}') + "}",
                     u".", address});
    wholeBody("100000 levels of arrays never closed", std::string(100000, '['));
    wholeBody("100000 levels of objects never closed", "{\"ip\":" + repeated("{\"a\":", 100000));
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    cases.push_back({"every byte value as the body, shown whole", 200, "application/octet-stream",
                     everyByte, u".", latin1(everyByte)});
    wholeBody("ip number of 400 digits", "{\"ip\":" + std::string(400, '7') + "}");
    cases.push_back({"ip number of 400 characters with a point", 200, json,
                     "{\"ip\":1" + std::string(199, '0') + "." + std::string(199, '0') + "}", u".",
                     u"1E199"});
    cases.push_back({"number of 400 digits beside the ip", 200, json,
                     "{\"n\":" + std::string(400, '9') + ",\"ip\":\"203.0.113.7\"}", u".",
                     address});
    cases.push_back({"ip string of 100000 characters", 200, json, "{\"ip\":\"" + longText + "\"}",
                     u".", latin1(longText)});
    // Half a million numbers in a megabyte: a reader that kept every
    // number's place would hold many times the body for them.
    wholeBody("1 MiB of 0,0,0... shown whole", repeated("0,", 512 * 1024));
    cases.push_back({"ip number after half a million numbers", 200, json,
                     "{\"n\":[" + repeated("0,", 524000) + "0],\"ip\":2.50}", u".", u"2.5"});
    // A leading byte order mark is dropped by the decoder, not read as a
    // character in front of the JSON.
    cases.push_back({"UTF-8 with a byte order mark", 200, "application/json; charset=utf-8",
                     "\xEF\xBB\xBF{\"ip\":\"203.0.113.7\"}", u".", u"203.0.113.7"});
    cases.push_back({"UTF-16 with a byte order mark", 200, "application/json; charset=utf-16",
                     "\xFF\xFE" + answercases::utf16le(vietnamese), u".", address,
                     OnPlatform::Linux});
    cases.push_back({"UTF-16LE body shown whole", 200, "text/plain; charset=UTF-16LE",
                     answercases::utf16le(u"Xin ch\u00e0o, H\u00e0 N\u1ed9i"), u".",
                     u"Xin ch\u00e0o, H\u00e0 N\u1ed9i", OnPlatform::Linux});
    return cases;
}
