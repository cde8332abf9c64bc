#include "floorwindow.h"
#include "probereport.h"
#include "probesession.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    ProbeReport::stamp("main");
    QApplication app(argc, argv);
    ProbeReport::stamp("application");
    ProbeSession session;

    ProbeReport::stamp("before_build");
    FloorWindow window(session.argument(QStringLiteral("repaint")) == u"1");
    ProbeReport::stamp("built");

    session.watch(&window, window.clockLine());
    window.show();
    ProbeReport::stamp("shown");
    return QApplication::exec();
}
