#include "notices.h"

#include "shopprofile.h"

QStringList FlashNotice()
{
    return {
        QStringLiteral("*** Lưu Ý ***"),
        QStringLiteral("- Điện thoại của bạn đang trong quá trình FLASH"),
        QStringLiteral("- Quá trình FLASH diễn ra trong vài phút"),
        QStringLiteral("- Xin vui lòng không chạm vào điện thoại và PC"),
        QStringLiteral("- Chờ đến khi FLASH xong..."),
        QStringLiteral("- Điện thoại của bạn sẽ tự lên"),
        QStringLiteral("..........Thank You !"),
    };
}

QStringList PaymentDetails()
{
    // The bullet is U+2022 followed by one space.
    return {
        QStringLiteral("* Tài Khoản Ngân Hàng Việt Nam *"),
        QStringLiteral("CTK: %1").arg(ShopProfile::AccountHolder),
        QStringLiteral("\u2022 Vietcombank: %1").arg(ShopProfile::VietcombankAccount),
        QStringLiteral("\u2022 MB Bank: %1").arg(ShopProfile::MbBankAccount),
        QStringLiteral("\u2022 Momo Pay: %1").arg(ShopProfile::MomoPayNumber),
        QStringLiteral("Hotline: %1").arg(ShopProfile::HotlineNumber),
    };
}
