#include "notices.h"

#include "shopprofile.h"

namespace {

std::u16string joined(std::u16string_view prefix, std::u16string_view value)
{
    std::u16string line(prefix);
    line += value;
    return line;
}

} // namespace

std::vector<std::u16string> FlashNotice()
{
    return {
        u"*** Lưu Ý ***",
        u"- Điện thoại của bạn đang trong quá trình FLASH",
        u"- Quá trình FLASH diễn ra trong vài phút",
        u"- Xin vui lòng không chạm vào điện thoại và PC",
        u"- Chờ đến khi FLASH xong...",
        u"- Điện thoại của bạn sẽ tự lên",
        u"..........Thank You !",
    };
}

std::vector<std::u16string> PaymentDetails()
{
    // The bullet is U+2022 followed by one space.
    return {
        u"* Tài Khoản Ngân Hàng Việt Nam *",
        joined(u"CTK: ", ShopProfile::AccountHolder),
        joined(u"\u2022 Vietcombank: ", ShopProfile::VietcombankAccount),
        joined(u"\u2022 MB Bank: ", ShopProfile::MbBankAccount),
        joined(u"\u2022 Momo Pay: ", ShopProfile::MomoPayNumber),
        joined(u"Hotline: ", ShopProfile::HotlineNumber),
    };
}
