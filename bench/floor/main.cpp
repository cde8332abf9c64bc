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

    FloorWindow window;
    ProbeReport::stamp("window");

    probeRun.watch(&window, window.clockLine());
    window.show();
    ProbeReport::stamp("shown");
    return QApplication::exec();
}
