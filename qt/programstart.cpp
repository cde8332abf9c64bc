#include "programstart.h"

#include "httpclientpreload.h"
#include "programicon.h"
#include "starttrace.h"
#include "tform1.h"
#include "visualstyle.h"

#include <QApplication>

int runProgram(int &argc, char **argv, const QString &addressServiceUrl,
               const std::function<void(TForm1 &)> &beforeShow)
{
    // The lookup's library loads, and the lookup's exchange runs, on the
    // second core while the application object connects to the display and
    // the window is built; the window's lookup then takes that answer.
    preloadSystemHttpClient(addressServiceUrl.toStdString());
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
    // carries it too, follows the window's first frame: the window manager
    // shows it, the frame does not need it.
    setProgramIconAfterFirstPaint(Form1);

    if (beforeShow)
        beforeShow(Form1);
    Form1.show();
    StartTrace::mark("shown");
    return QApplication::exec();
}
