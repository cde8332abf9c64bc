#include "programicon.h"
#include "shopprofile.h"
#include "tform1.h"
#include "visualstyle.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Application-wide and first, so that an error box shown while the look
    // is applied carries the picture as well as the window does.
    QApplication::setWindowIcon(programIcon());

    // A missing look is reported by trySetStyle itself; the window then
    // simply keeps the system look.
    VisualStyle::trySetStyle(QStringLiteral("Onyx Blue"));

    // Construction includes the address lookup, so the window first shows
    // with the address already in place.
    const std::string_view serviceUrl = ShopProfile::AddressServiceUrl;
    TForm1 Form1(QString::fromUtf8(serviceUrl.data(), qsizetype(serviceUrl.size())));
    Form1.show();
    return QApplication::exec();
}
