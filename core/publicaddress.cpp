#include "publicaddress.h"

#include "answerreduction.h"
#include "httpexchange.h"
#include "shopprofile.h"

QString GetPublicIP()
{
    return GetPublicIP(ShopProfile::addressServiceUrl());
}

QString GetPublicIP(const QString &serviceUrl)
{
    const HttpAnswer answer = exchangeHttpGet(serviceUrl);
    if (!answer.arrived)
        return {};
    return reduceAnswer(answer.status, answer.contentType, answer.body);
}
