#pragma once

#include <string_view>

// How the message panel takes a new line: the panel's text before (CR LF
// line breaks, as the panel reads back), the line, and the text after. One
// table for the rule's own test and for both windows' panels.

struct MessageCase
{
    std::string_view name;
    std::u16string_view panel;
    std::u16string_view line;
    std::u16string_view expected;
};

inline constexpr MessageCase MessageCases[] = {
    {"first line on an empty panel", u"", u"A", u"A\r\n"},
    {"second line after a posted one", u"A\r\n", u"B", u"A\r\nB\r\n"},
    {"third line after two posted", u"A\r\nB\r\n", u"C", u"A\r\nB\r\nC\r\n"},
    {"an empty line on an empty panel", u"", u"", u"\r\n"},
    {"an empty line after a posted one", u"A\r\n", u"", u"A\r\n\r\n"},
    // Typed by the person at the PC without pressing Enter.
    {"after typed text", u"A", u"B", u"A\r\nB"},
    {"two after typed text", u"A\r\nB", u"C", u"A\r\nB\r\nC"},
    {"an empty line after typed text", u"A", u"", u"A\r\n\r\n"},
    {"after typed text and two lines", u"typed\r\nby hand", u"B", u"typed\r\nby hand\r\nB"},
    {"Vietnamese kept as it is", u"", u"\u0110i\u1ec7n tho\u1ea1i",
     u"\u0110i\u1ec7n tho\u1ea1i\r\n"},
    {"a posted CR LF starts a new line", u"", u"A\r\nB", u"A\r\nB\r\n"},
    {"a posted LF starts a new line", u"", u"A\nB", u"A\r\nB\r\n"},
    {"a posted CR starts a new line", u"", u"A\rB", u"A\r\nB\r\n"},
};
