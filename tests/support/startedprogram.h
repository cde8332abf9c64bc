#pragma once

#include "coretext.h"
#include "shopprofile.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The program started as a person starts it, on the test's X server, from
// its own start-up code (tests/linux/program/onservice.cpp,
// SHOP_HELPER_TEST_PROGRAM) with a service of the test's, and read from
// outside through X clients.

// Runs an X client to its end and returns what it printed.
inline QString xClient(const QString &program, const QStringList &arguments)
{
    QProcess client;
    client.start(program, arguments);
    client.waitForFinished(10'000);
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}

// The program's windows on the display, as xwininfo lists them: from the
// top of the stack down.
inline QStringList programWindows()
{
    const QString caption = toQString(ShopProfile::Caption);
    QStringList windows;
    const QString tree = xClient(QStringLiteral("xwininfo"), {"-root", "-children"});
    for (const QString &line : tree.split(u'\n')) {
        if (line.contains(u'"' + caption + u'"'))
            windows.append(line.trimmed().section(u' ', 0, 0));
    }
    return windows;
}

// The program, asking `serviceUrl`, in a runtime folder standing for the
// user's; killed, if still running, when the object goes.
class StartedProgram
{
public:
    StartedProgram(const QString &serviceUrl, const QString &runtimeFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QStringLiteral(SHOP_HELPER_TEST_PROGRAM));
        m_process.setArguments({serviceUrl});
        m_process.start();
    }
    ~StartedProgram()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;

    bool started() { return m_process.waitForStarted(5000); }
    bool endsWithin(int ms) { return m_process.waitForFinished(ms); }
    int exitCode() const { return m_process.exitCode(); }
    // For a failure's message: whether the program still runs or how it
    // ended, and what it wrote.
    QString state()
    {
        const QString wrote = QString::fromLocal8Bit(m_process.readAllStandardError()
                                                     + m_process.readAllStandardOutput());
        if (m_process.state() != QProcess::NotRunning)
            return QStringLiteral("the program still runs; it wrote: '%1'").arg(wrote);
        return QStringLiteral("the program ended (%1, code %2); it wrote: '%3'")
            .arg(m_process.exitStatus() == QProcess::NormalExit ? "normally" : "by a crash")
            .arg(m_process.exitCode())
            .arg(wrote);
    }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

private:
    QProcess m_process;
};
