#include "probeprocess.h"

#include <QProcessEnvironment>

#include <chrono>

namespace {

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ProbeProcess::ProbeProcess(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

void ProbeProcess::start()
{
    m_spawnNs = monotonicNs();
    m_process.start();
}

ProbeOutcome ProbeProcess::finish(int timeoutMs)
{
    bool finished = m_process.waitForFinished(timeoutMs);
    if (!finished) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    finished =
        finished && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    return ProbeOutcome(m_spawnNs, m_process.readAllStandardOutput(), finished);
}

ProbeOutcome ProbeProcess::run(const QString &program, const QStringList &arguments)
{
    ProbeProcess probe(program, arguments);
    probe.start();
    return probe.finish();
}
