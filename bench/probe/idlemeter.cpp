#include "idlemeter.h"

#include "probereport.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

IdleMeter::IdleMeter(QWidget *window, QWidget *clockLine, int seconds, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_clockLine(clockLine)
    , m_seconds(seconds)
{
}

void IdleMeter::start()
{
    // A filter on each widget rather than on the application, so that the
    // timer events the window idles on do not pass through it.
    m_window->installEventFilter(this);
    for (QWidget *child : m_window->findChildren<QWidget *>())
        child->installEventFilter(this);
    m_cpuAtStart = processCpuSeconds();
    m_wall.start();
    QTimer::singleShot(m_seconds * 1000, Qt::PreciseTimer, this, &IdleMeter::report);
}

bool IdleMeter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        ++m_allPaints;
        if (watched == m_clockLine)
            ++m_clockLinePaints;
    }
    return QObject::eventFilter(watched, event);
}

void IdleMeter::report()
{
    const double cpu = processCpuSeconds() - m_cpuAtStart;
    const double wall = double(m_wall.nsecsElapsed()) / 1e9;
    m_window->removeEventFilter(this);
    for (QWidget *child : m_window->findChildren<QWidget *>())
        child->removeEventFilter(this);
    ProbeReport::value("idle.wall_s", wall);
    ProbeReport::value("idle.cpu_s", cpu);
    ProbeReport::value("idle.clock_paints", m_clockLinePaints);
    ProbeReport::value("idle.all_paints", m_allPaints);
    emit finished();
}
