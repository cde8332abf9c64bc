#pragma once

#include "probeoutcome.h"

#include <QProcess>
#include <QStringList>

// One run of a probe executable on the X server of the environment, with
// the regional setting fixed so that the clock line shows seconds. start()
// and finish() apart let two probes idle side by side.
class ProbeProcess
{
public:
    ProbeProcess(const QString &program, const QStringList &arguments);

    void start();
    // Waits at most `timeoutMs`, then kills the probe (its outcome is then
    // incomplete).
    ProbeOutcome finish(int timeoutMs = 60'000);

    static ProbeOutcome run(const QString &program, const QStringList &arguments);

private:
    QProcess m_process;
    qint64 m_spawnNs = 0;
};
