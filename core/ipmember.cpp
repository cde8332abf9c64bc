#include "ipmember.h"

#include "jsonnumbermask.h"
#include "jsonnumbertext.h"
#include "text.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace {

using Json = nlohmann::json;

// Tracks only how deep the parser is and what the first "ip" member holds.
class IpMemberFinder
{
public:
    enum class Found { Nothing, Text, Number };

    Found found() const { return m_found; }
    const std::u16string &text() const { return m_text; }
    std::size_t numberIndex() const { return m_numberIndex; }

    bool null()
    {
        return scalar([] { return std::u16string(u"null"); });
    }
    bool boolean(bool value)
    {
        return scalar([value] { return std::u16string(value ? u"true" : u"false"); });
    }
    // Numbers arrive masked (maskJsonNumbers): only their order tells which
    // one was written where.
    bool number_integer(Json::number_integer_t) { return number(); }
    bool number_unsigned(Json::number_unsigned_t) { return number(); }
    bool number_float(Json::number_float_t, const Json::string_t &) { return number(); }
    bool string(Json::string_t &value)
    {
        return scalar([&value] { return fromUtf8(value); });
    }
    bool binary(Json::binary_t &) { return false; } // not produced by JSON text

    bool start_object(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }

    bool key(Json::string_t &name)
    {
        if (m_depth == 1 && m_found == Found::Nothing)
            m_atIpValue = name == "ip";
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &)
    {
        return false;
    }

private:
    // True when the value now starting is the wanted member's.
    bool takeIpValue()
    {
        const bool take = m_atIpValue && m_depth == 1;
        if (take)
            m_atIpValue = false;
        return take;
    }

    // Texts are made only for the one value taken, not for every string.
    template<typename MakeText>
    bool scalar(MakeText makeText)
    {
        if (m_depth == 0)
            return false; // the document is not an object: stop early
        if (takeIpValue()) {
            m_found = Found::Text;
            m_text = makeText();
        }
        return true;
    }

    bool number()
    {
        if (m_depth == 0)
            return false;
        if (takeIpValue()) {
            m_found = Found::Number;
            m_numberIndex = m_numbersSeen;
        }
        ++m_numbersSeen;
        return true;
    }

    bool open(bool isObject)
    {
        if (m_depth == 0 && !isObject)
            return false;
        if (takeIpValue()) {
            m_found = Found::Text; // an object or array stands for no text
            m_text.clear();
        }
        ++m_depth;
        return true;
    }

    bool close()
    {
        --m_depth;
        return true;
    }

    std::size_t m_depth = 0;
    bool m_atIpValue = false;
    Found m_found = Found::Nothing;
    std::u16string m_text;
    std::size_t m_numbersSeen = 0;
    std::size_t m_numberIndex = 0;
};

} // namespace

std::optional<std::u16string> readIpMember(std::string_view json,
                                           std::u16string_view decimalSeparator)
{
    const std::string masked = maskJsonNumbers(std::string(json));
    IpMemberFinder finder;
    try {
        const char *const begin = masked.data();
        const bool parsed = Json::sax_parse(begin, begin + masked.size(), &finder,
                                            Json::input_format_t::json, /*strict=*/true);
        if (!parsed)
            return std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt; // only memory exhaustion gets here
    }

    switch (finder.found()) {
    case IpMemberFinder::Found::Nothing: return std::nullopt;
    case IpMemberFinder::Found::Text: return finder.text();
    case IpMemberFinder::Found::Number: break;
    }
    const std::string_view number = jsonNumberAt(json, finder.numberIndex());
    if (number.empty())
        return std::nullopt; // cannot happen: every number the parser saw was masked
    return jsonNumberText(number, decimalSeparator);
}
