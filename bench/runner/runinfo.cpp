#include "runinfo.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <dlfcn.h>

namespace {

QString firstMatch(const QString &path, const QString &pattern)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpressionMatch match =
        QRegularExpression(pattern, QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// A command's first line of output, or "unknown".
QString outputOf(const QString &program, const QStringList &arguments,
                 const QString &workingDirectory = {})
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForFinished(10'000) || process.exitCode() != 0)
        return QStringLiteral("unknown");
    const QString line = QString::fromUtf8(process.readAllStandardOutput()).section(u'\n', 0, 0);
    return line.trimmed().isEmpty() ? QStringLiteral("unknown") : line.trimmed();
}

// The one-, five- and fifteen-minute load averages.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

// What the libcurl the program loads says it is made of, e.g.
// "libcurl/7.88.1 OpenSSL/3.0.19 zlib/1.2.13 ...", reduced to libcurl and
// its TLS library.
QString curlVersion()
{
    void *const curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!curl)
        return QStringLiteral("libcurl unknown");
    using Version = const char *(*)();
    const auto version = reinterpret_cast<Version>(dlsym(curl, "curl_version"));
    const QStringList parts = version ? QString::fromLatin1(version()).split(u' ') : QStringList();
    dlclose(curl);
    QStringList named;
    for (const QString &part : parts) {
        if (part.startsWith(u"libcurl/") || part.startsWith(u"OpenSSL/"))
            named.append(QString(part).replace(u'/', u' '));
    }
    return named.isEmpty() ? QStringLiteral("libcurl unknown")
                           : named.join(QStringLiteral(" with "));
}

} // namespace

RunInfo::RunInfo(const QString &sourceDirectory)
    : m_started(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")))
    , m_commit(outputOf(
          QStringLiteral("git"),
          {QStringLiteral("describe"), QStringLiteral("--always"), QStringLiteral("--dirty")},
          sourceDirectory))
    , m_loadBefore(loadAverage())
{
    const QString model =
        firstMatch(QStringLiteral("/proc/cpuinfo"), QStringLiteral("^model name\\s*:(.*)$"));
    const double memoryGiB =
        firstMatch(QStringLiteral("/proc/meminfo"), QStringLiteral("^MemTotal:\\s*(\\d+)"))
            .toDouble()
        / (1024 * 1024);
    m_machine = QStringLiteral("%1 cores (nproc), %2 (lscpu), %3 GiB memory")
                    .arg(QThread::idealThreadCount())
                    .arg(model.isEmpty() ? QStringLiteral("unknown processor") : model)
                    .arg(memoryGiB, 0, 'f', 1);
    m_system =
        firstMatch(QStringLiteral("/etc/os-release"), QStringLiteral("^PRETTY_NAME=\"?([^\"]*)"));
    const QString xvfb =
        outputOf(QStringLiteral("dpkg-query"),
                 {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), QStringLiteral("xvfb")});
    m_libraries = QStringLiteral("Qt %1, %2, Xvfb %3 (package version)")
                      .arg(QString::fromLatin1(qVersion()), curlVersion(), xvfb);
}

void RunInfo::finish()
{
    m_loadAfter = loadAverage();
}

QString RunInfo::describe() const
{
    return QStringLiteral("Run of %1 on commit `%2`: %3; %4; %5. Load average (1, 5, 15 "
                          "minutes) %6 before the run and %7 after it: the machine is shared "
                          "with other work, which is why every figure is a ratio of runs taken "
                          "in turn.")
        .arg(m_started, m_commit, m_machine,
             m_system.isEmpty() ? QStringLiteral("unknown system") : m_system, m_libraries,
             m_loadBefore, m_loadAfter.isEmpty() ? QStringLiteral("(not read)") : m_loadAfter);
}
