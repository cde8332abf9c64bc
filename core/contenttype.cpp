#include "contenttype.h"

#include "headerfields.h"

namespace {

using HeaderFields::equalsIgnoringCase;
using HeaderFields::trimmed;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A parameter value is a token or a quoted string; in a quoted string a
// backslash takes the next character literally and a ';' does not end it.
// Returns the value and advances pos past it.
std::string parameterValue(std::string_view text, std::size_t &pos)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    std::string value;
    if (pos < text.size() && text[pos] == '"') {
        for (++pos; pos < text.size() && text[pos] != '"'; ++pos) {
            if (text[pos] == '\\' && pos + 1 < text.size())
                ++pos;
            value += text[pos];
        }
        while (pos < text.size() && text[pos] != ';')
            ++pos;
        return value;
    }
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ';')
        ++pos;
    return std::string(trimmed(text.substr(start, pos - start)));
}

} // namespace

std::string charsetParameter(std::string_view contentType)
{
    // The media type comes first and has no parameters of its own to skip.
    std::size_t pos = contentType.find(';');
    if (pos == std::string_view::npos)
        return {};
    while (pos < contentType.size()) {
        ++pos; // past the ';'
        const std::size_t nameStart = pos;
        while (pos < contentType.size() && contentType[pos] != '=' && contentType[pos] != ';')
            ++pos;
        const std::string_view name = trimmed(contentType.substr(nameStart, pos - nameStart));
        if (pos >= contentType.size() || contentType[pos] == ';')
            continue; // a parameter without a value
        ++pos;        // past the '='
        std::string value = parameterValue(contentType, pos);
        if (equalsIgnoringCase(name, "charset")) {
            if (value.find('\0') != std::string::npos)
                return {};
            return value;
        }
    }
    return {};
}
