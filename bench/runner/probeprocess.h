#pragma once

#include "probeoutcome.h"

#include <QProcess>
#include <QStringList>

// One run of a probe executable on the X server of the environment, with
// the regional setting fixed so that the clock line shows seconds. start()
// and finish() apart let two probes idle side by side. What the probe
// writes to stderr is kept in its outcome (the dynamic loader's statistics
// go there).
class ProbeProcess
{
public:
    // `environment` holds "NAME=value" entries added to the runner's own.
    ProbeProcess(const QString &program, const QStringList &arguments,
                 const QStringList &environment = {});

    void start();
    // Waits at most `timeoutMs`, then kills the probe (its outcome is then
    // incomplete).
    ProbeOutcome finish(int timeoutMs = 60'000);

    static ProbeOutcome run(const QString &program, const QStringList &arguments,
                            const QStringList &environment = {});

private:
    QProcess m_process;
    qint64 m_spawnNs = 0;
};
