#include "programstart.h"

#include "httpclientpreload.h"
#include "programicon.h"
#include "starttrace.h"
#include "tform1.h"
#include "visualstyle.h"

#include <QApplication>
#include <QIcon>

int runProgram(int &argc, char **argv, const QString &addressServiceUrl,
               const std::function<void(TForm1 &)> &beforeShow)
{
    // The lookup's library loads on the second core while the application
    // object connects to the display; the lookup is the first to need it.
    preloadSystemHttpClient();
    QApplication app(argc, argv);
    StartTrace::mark("application");

    // A missing look is reported by trySetStyle itself; the window then
    // simply keeps the system look.
    VisualStyle::trySetStyle(QStringLiteral("Onyx Blue"));
    StartTrace::mark("look");

    // Construction includes the address lookup, so the window first shows
    // with the address already in place.
    TForm1 Form1(addressServiceUrl);
    StartTrace::mark("window");

    // The picture, application-wide so that every later window and box
    // carries it too, is set once the window's native window exists and
    // before it is shown. Set any earlier, Qt's xcb platform would convert
    // and send all seven sizes (352 KiB) to the X server twice: when it
    // creates the native window, and again when the widget hands it the
    // icon.
    Form1.winId();
    StartTrace::mark("created");
    QApplication::setWindowIcon(programIcon());
    StartTrace::mark("icon");

    if (beforeShow)
        beforeShow(Form1);
    Form1.show();
    StartTrace::mark("shown");
    return QApplication::exec();
}
