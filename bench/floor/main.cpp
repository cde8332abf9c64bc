#include "floorwindow.h"
#include "probereport.h"
#include "proberun.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    ProbeReport::stamp("main");
    QApplication app(argc, argv);
    ProbeReport::stamp("application");
    ProbeRun probeRun;

    ProbeReport::stamp("before_build");
    FloorWindow window(probeRun.argument(QStringLiteral("repaint")) == u"1");
    ProbeReport::stamp("built");

    probeRun.watch(&window, window.clockLine());
    window.show();
    ProbeReport::stamp("shown");
    return QApplication::exec();
}
