#include "shopprofile.h"
#include "tform1.h"
#include "visualstyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // A missing look is reported by trySetStyle itself; the window then
    // simply keeps the system look.
    VisualStyle::trySetStyle(QStringLiteral("Onyx Blue"));

    // Construction includes the address lookup, so the window first shows
    // with the address already in place.
    TForm1 Form1(ShopProfile::addressServiceUrl());
    Form1.show();
    return QApplication::exec();
}
