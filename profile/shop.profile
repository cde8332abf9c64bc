# A shop's own details: every text the window shows, copies or opens that
# belongs to one particular shop. The build reads this file when it is
# configured, checks each value's form and stops with a message naming the
# line when one is out of form. The program itself reads nothing at run time.
#
# The shop's details here are placeholders: an invented name, dummy digits
# and reserved example domains. The address service is no detail of the
# shop but a public service the window needs for its first line, the PC's
# public address: it is a real one, so a program built from this file works
# as it is. A shop passes its own copy of this file:
#   cmake --preset default -DSHOP_HELPER_PROFILE=/path/to/my.profile
#
# One "Name = value" a line; blanks around the value are dropped. Save the
# file as UTF-8, Vietnamese in composed form (NFC), which is what a
# Vietnamese keyboard types.

# The shop owner's name, in the window's caption.
OwnerName = Trần Văn Mẫu
# Ten digits grouped 3.4.3; in the caption and at the end of the payment details.
HotlineNumber = 012.3456.789
# The shop's name, on the title line.
ShopTitle = Tiệm Điện Thoại Mẫu
# The home page (path "/") of the shop's site, opened by a click on the title.
ShopSiteLink = https://www.example.com/
# The shared file's view page behind the "Usb 1.9.7" button.
UsbFileLink = https://files.example.net/file/d/0Example-Usb-Driver-197/view?usp=sharing
# A bare host name (no scheme, port or path), copied by a click on the clock line.
ClipboardHost = remote.example.org
# The service asked for the PC's public address: "http://", this host, "/json",
# answering with a JSON object whose member "ip" holds the address. ipinfo.io
# has answered http://ipinfo.io/json so for years, with no key or account for
# a lookup now and then; it sees the PC's public address and the request's
# headers (README, "Your shop's details").
AddressServiceHost = ipinfo.io
# The payment details.
AccountHolder = Trần Văn Mẫu
# Ten digits.
VietcombankAccount = 0123456789
# Thirteen digits, leading zeros included.
MbBankAccount = 0001234567890
# Ten digits grouped 4.3.3.
MomoPayNumber = 0123.456.789
