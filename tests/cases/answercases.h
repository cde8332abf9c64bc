#pragma once

#include <string_view>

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

inline constexpr AnswerCase AnswerCases[] = {
    // The address alone, whatever else the object holds.
    {"address with Vietnamese neighbour", 200, "application/json; charset=utf-8",
     "{\"ip\":\"203.0.113.7\",\"city\":\"H\xe1\xbb\x93 Ch\xc3\xad Minh\"}", u".", u"203.0.113.7"},
    {"ip not the first member", 200, "application/json",
     R"({"city":"Hanoi","org":"AS0 Example","ip":"198.51.100.23"})", u".", u"198.51.100.23"},
    {"IP in capitals only gives the whole body", 200, "application/json",
     R"({"IP":"203.0.113.7"})", u".", u"{\"IP\":\"203.0.113.7\"}"},
    {"array gives the whole body", 200, "application/json", R"(["203.0.113.7"])", u".",
     u"[\"203.0.113.7\"]"},
    {"redirect gives the empty text", 301, "application/json", R"({"ip":"203.0.113.7"})", u".",
     u""},
    {"not found with ip gives the empty text", 404, "application/json",
     R"({"ip":"203.0.113.7"})", u".", u""},
    {"number 5", 200, "application/json", R"({"ip":5})", u".", u"5"},
    {"object value is the empty text", 200, "application/json", R"({"ip":{"v4":"203.0.113.7"}})",
     u".", u""},
    {"array value is the empty text", 200, "application/json", R"({"ip":["203.0.113.7"]})", u".",
     u""},
    {"null", 200, "application/json", R"({"ip":null})", u".", u"null"},
    {"true", 200, "application/json", R"({"ip":true})", u".", u"true"},
    {"blanks and a line break after the object", 200, "application/json",
     "{\"ip\":\"203.0.113.7\"}  \r\n", u".", u"203.0.113.7"},
    {"text after the object gives the whole body", 200, "application/json",
     "{\"ip\":\"203.0.113.7\"} trailing", u".", u"{\"ip\":\"203.0.113.7\"} trailing"},
    {"2.50 with a decimal comma", 200, "application/json", R"({"ip":2.50})", u",", u"2,5"},
    {"2.50 with a decimal point", 200, "application/json", R"({"ip":2.50})", u".", u"2.5"},
};
