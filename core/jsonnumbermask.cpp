#include "jsonnumbermask.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool canContinueNumber(char c)
{
    return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t)
{
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && t[i] == '-')
        ++i;
    if (i >= n || !isDigit(t[i]))
        return false;
    if (t[i] == '0') {
        ++i;
    } else {
        while (i < n && isDigit(t[i]))
            ++i;
    }
    if (i < n && t[i] == '.') {
        ++i;
        if (i >= n || !isDigit(t[i]))
            return false;
        while (i < n && isDigit(t[i]))
            ++i;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (i >= n || !isDigit(t[i]))
            return false;
        while (i < n && isDigit(t[i]))
            ++i;
    }
    return i == n;
}

// Calls found(offset, length) for each well-formed number outside strings,
// in document order, until it returns false.
template<typename Found>
void scanNumbers(std::string_view json, Found found)
{
    const std::size_t n = json.size();
    bool inString = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && !isDigit(c))
            continue;
        std::size_t end = i + 1;
        while (end < n && canContinueNumber(json[end]))
            ++end;
        if (isJsonNumber(json.substr(i, end - i)) && !found(i, end - i))
            return;
        i = end - 1;
    }
}

} // namespace

std::string maskJsonNumbers(std::string json)
{
    const std::string_view view(json);
    scanNumbers(view, [&json](std::size_t offset, std::size_t length) {
        json[offset] = '0';
        for (std::size_t k = 1; k < length; ++k)
            json[offset + k] = ' ';
        return true;
    });
    return json;
}

std::string_view jsonNumberAt(std::string_view json, std::size_t index)
{
    std::string_view number;
    std::size_t seen = 0;
    scanNumbers(json, [&](std::size_t offset, std::size_t length) {
        if (seen++ < index)
            return true;
        number = json.substr(offset, length);
        return false;
    });
    return number;
}
