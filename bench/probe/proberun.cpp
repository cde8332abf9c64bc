#include "proberun.h"

#include "firstframewatch.h"
#include "idlemeter.h"
#include "probereport.h"
#include "processfootprint.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <ctime>

namespace {

double cpuMilliseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

ProbeRun::ProbeRun(QObject *parent)
    : QObject(parent)
{
}

QString ProbeRun::argument(const QString &key, const QString &fallback) const
{
    const QString prefix = key + u'=';
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return fallback;
}

void ProbeRun::watch(QWidget *window, QWidget *clockLine, std::function<void()> afterFirstFrame)
{
    m_window = window;
    m_clockLine = clockLine;
    m_afterFirstFrame = std::move(afterFirstFrame);
    auto *watch = new FirstFrameWatch(window);
    connect(watch, &FirstFrameWatch::firstFrame, this, &ProbeRun::onFirstFrame);
}

void ProbeRun::onFirstFrame()
{
    ProbeReport::stamp("frame");
    // CPU time goes less astray than wall time on a machine that is busy
    // with other work: the two together tell waiting from working.
    ProbeReport::value("cpu.process_ms", cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID));
    ProbeReport::value("cpu.main_thread_ms", cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    ProbeReport::value("faults.minor", double(usage.ru_minflt));
    const ProcessFootprint footprint = ProcessFootprint::ofThisProcess();
    ProbeReport::value("memory.rss_kb", double(footprint.rssKb));
    ProbeReport::value("memory.pss_kb", double(footprint.pssKb));
    ProbeReport::value("memory.private_dirty_kb", double(footprint.privateDirtyKb));
    ProbeReport::value("libraries", footprint.sharedLibraries);
    ProbeReport::value("clock.has_seconds",
                       QLocale().timeFormat(QLocale::LongFormat).contains(u's') ? 1 : 0);
    if (argument(QStringLiteral("maps")) == u"1") {
        const QMap<QByteArray, MappingFootprint> mappings = MappingFootprint::ofThisProcess();
        for (auto it = mappings.cbegin(); it != mappings.cend(); ++it) {
            ProbeReport::value("map.pss." + it.key(), double(it->pssKb));
            ProbeReport::value("map.dirty." + it.key(), double(it->privateDirtyKb));
        }
    }

    if (mode() == u"idle") {
        const int seconds = argument(QStringLiteral("seconds"), QStringLiteral("20")).toInt();
        auto *meter = new IdleMeter(m_window, m_clockLine, seconds, this);
        connect(meter, &IdleMeter::finished, qApp, &QCoreApplication::quit);
        // The first second still has the polish and the first clock tick.
        QTimer::singleShot(1000, meter, &IdleMeter::start);
    } else if (m_afterFirstFrame) {
        m_afterFirstFrame();
    } else {
        QCoreApplication::quit();
    }
}
