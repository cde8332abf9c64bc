#pragma once

#include <string>
#include <string_view>

// The message panel's text rules, shared by both windows. The panel's text
// is held with CR LF line breaks, as a multi-line edit control holds it.

// What a new line adds at the end of the panel's current text: when the
// last line is empty (so also when the panel is empty) the line and a line
// break, so that the panel again ends on an empty line; after a last line
// that holds text (typed without Enter) a line break and the line, or two
// line breaks for an empty line. A CR, LF or CR LF inside `line` is written
// as a CR LF, starting a new line as it would when typed.
std::u16string lineAddition(std::u16string_view panelText, std::u16string_view line);

// The text with every line break (CR LF, lone LF, lone CR) written as CR LF.
std::u16string withCrLf(std::u16string_view text);
