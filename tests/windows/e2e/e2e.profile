# The shop profile of the end-to-end test's copy of the program: invented
# values like the repository's own, except that the address service is this
# machine, where the test serves it on port 80.
OwnerName = Lê Thị Thử
HotlineNumber = 098.7654.321
ShopTitle = Cửa Hàng Thử Nghiệm
ShopSiteLink = https://shop.example.org/
UsbFileLink = https://files.example.org/file/d/0E2e-Usb-Driver/view?usp=sharing
ClipboardHost = support.example.org
AddressServiceHost = localhost
AccountHolder = Lê Thị Thử
VietcombankAccount = 9876543210
MbBankAccount = 0009876543210
MomoPayNumber = 0987.654.321
