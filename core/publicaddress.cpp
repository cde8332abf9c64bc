#include "publicaddress.h"

#include "answerreduction.h"
#include "httpclient.h"
#include "regionalsettings.h"

std::u16string GetPublicIP(const LookupServices &services, const std::string &serviceUrl)
{
    const HttpAnswer answer = services.http.get(serviceUrl);
    if (!answer.arrived)
        return {};
    return reduceAnswer(answer.status, answer.contentType, answer.body, services.codec,
                        services.regional.decimalSeparator());
}
