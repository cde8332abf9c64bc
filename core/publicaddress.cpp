#include "publicaddress.h"

#include "shopprofile.h"

QString GetPublicIP()
{
    return GetPublicIP(ShopProfile::addressServiceUrl());
}

QString GetPublicIP(const QString &serviceUrl)
{
    Q_UNUSED(serviceUrl);
    return {};
}
