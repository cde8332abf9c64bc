#include "programstart.h"
#include "shopprofile.h"

#include <QString>

int main(int argc, char *argv[])
{
    const std::string_view serviceUrl = ShopProfile::AddressServiceUrl;
    return runProgram(argc, argv,
                      QString::fromUtf8(serviceUrl.data(), qsizetype(serviceUrl.size())));
}
