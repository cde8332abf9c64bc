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

ProbeProcess::ProbeProcess(const QString &program, const QStringList &arguments,
                           const QStringList &environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString &entry : environment)
        variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    m_process.setProcessEnvironment(variables);
    m_process.setProgram(program);
    m_process.setArguments(arguments);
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
    return ProbeOutcome(m_spawnNs, m_process.readAllStandardOutput(), finished,
                        m_process.readAllStandardError());
}

ProbeOutcome ProbeProcess::run(const QString &program, const QStringList &arguments,
                               const QStringList &environment)
{
    ProbeProcess probe(program, arguments, environment);
    probe.start();
    return probe.finish();
}
