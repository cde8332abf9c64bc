#include "answerreduction.h"

#include "contenttype.h"
#include "ipmember.h"
#include "textcodec.h"

std::u16string reduceAnswer(long status, std::string_view contentType, std::string_view body,
                            const TextCodec &codec, std::u16string_view decimalSeparator)
{
    if (status < 200 || status > 299)
        return {};
    std::u16string decoded = codec.decode(charsetParameter(contentType), body);
    // The JSON is read from a 7-bit copy of the text, so a non-ASCII letter
    // inside the address (or a member's name) arrives as its base letter.
    if (std::optional<std::u16string> ip = readIpMember(codec.toAscii(decoded), decimalSeparator))
        return *std::move(ip);
    return decoded;
}
