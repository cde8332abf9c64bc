#include "proberun.h"

#include "firstframewatch.h"
#include "idlemeter.h"
#include "probereport.h"
#include "processfootprint.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

ProbeRun::ProbeRun() = default;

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
    const ProcessFootprint footprint = ProcessFootprint::ofThisProcess();
    ProbeReport::value("memory.rss_kb", double(footprint.rssKb));
    ProbeReport::value("memory.pss_kb", double(footprint.pssKb));
    ProbeReport::value("memory.private_dirty_kb", double(footprint.privateDirtyKb));
    ProbeReport::value("libraries", footprint.sharedLibraries);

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
