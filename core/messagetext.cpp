#include "messagetext.h"

std::u16string withCrLf(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u"\r\n";
        } else if (c == u'\n') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string lineAddition(std::u16string_view panelText, std::u16string_view line)
{
    // The last line is empty when nothing follows the panel's last line
    // break, or when there is no text at all.
    const bool lastLineEmpty =
        panelText.empty() || panelText.back() == u'\n' || panelText.back() == u'\r';
    const std::u16string text = withCrLf(line);
    if (lastLineEmpty)
        return text + u"\r\n";
    if (text.empty())
        return u"\r\n\r\n";
    return u"\r\n" + text;
}
