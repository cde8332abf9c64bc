#include "probereport.h"
#include "proberun.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    ProbeReport::stamp("main");
    QApplication app(argc, argv);
    ProbeReport::stamp("application");
    ProbeRun probeRun;

    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(323, 355);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->geometry().center() - window.rect().center());
    ProbeReport::stamp("window");

    probeRun.watch(&window, nullptr);
    window.show();
    ProbeReport::stamp("shown");
    return QApplication::exec();
}
