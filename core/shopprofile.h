#pragma once

#include <QString>
#include <QStringView>

// The shop's own details. Every text the window shows, copies or opens that
// belongs to one particular shop lives here, and only here: a shop builds
// its own copy of the program by editing this file.
//
// The values below are placeholders: an invented name, dummy digits and
// reserved example domains. Vietnamese texts are in composed form (NFC).
namespace ShopProfile {

// The shop owner's name, shown in the window caption.
inline constexpr QStringView OwnerName = u"Trần Văn Mẫu";

// Ten digits as 3.4.3; the caption and the payment details both show it.
inline constexpr QStringView HotlineNumber = u"012.3456.789";

// The shop's name, on the title line.
inline constexpr QStringView ShopTitle = u"Tiệm Điện Thoại Mẫu";

// The shop's home page, opened by a click on the title.
inline constexpr QStringView ShopSiteLink = u"https://www.example.com/";

// The shared download page behind the "Usb 1.9.7" button.
inline constexpr QStringView UsbFileLink =
    u"https://files.example.net/file/d/0Example-Usb-Driver-197/view?usp=sharing";

// A bare host name (no scheme, port or path), copied by a click on the clock.
inline constexpr QStringView ClipboardHost = u"remote.example.org";

// A public service that answers "GET /json" with an object whose member
// "ip" holds the caller's address. Asked over plain HTTP on port 80.
inline constexpr QStringView AddressServiceHost = u"ipinfo.io";

// Payment details.
inline constexpr QStringView AccountHolder = u"Trần Văn Mẫu";
inline constexpr QStringView VietcombankAccount = u"0123456789"; // ten digits
inline constexpr QStringView MbBankAccount = u"0001234567890";   // thirteen digits
inline constexpr QStringView MomoPayNumber = u"0123.456.789";    // ten digits as 4.3.3

// The address service's URL: "http://", the host, "/json".
inline QString addressServiceUrl()
{
    return QStringLiteral("http://%1/json").arg(AddressServiceHost);
}

} // namespace ShopProfile
