#include "answerreduction.h"

#include "asciibestfit.h"
#include "bodydecoding.h"
#include "ipmember.h"

QString reduceAnswer(long status, QByteArrayView contentType, QByteArrayView body)
{
    if (status < 200 || status > 299)
        return {};
    QString decoded = decodeBody(contentType, body);
    // The JSON is read from a 7-bit copy of the text, so a non-ASCII letter
    // inside the address (or a member's name) arrives as its base letter.
    if (std::optional<QString> ip = readIpMember(toAsciiBestFit(decoded)))
        return *std::move(ip);
    return decoded;
}
