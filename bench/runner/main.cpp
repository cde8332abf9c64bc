// Runs every benchmark row and prints the performance table in Markdown.
// Expects an X server in DISPLAY (bench/run.sh starts one) and curl on PATH.
//   bench-runner           the full run, a few minutes
//   bench-runner --quick   a few runs of each, to try the runner out
#include "benchmarksuite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>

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

QString machine()
{
    const QString model =
        firstMatch(QStringLiteral("/proc/cpuinfo"), QStringLiteral("^model name\\s*:(.*)$"));
    const double memoryGiB =
        firstMatch(QStringLiteral("/proc/meminfo"), QStringLiteral("^MemTotal:\\s*(\\d+)"))
            .toDouble()
        / (1024 * 1024);
    return QStringLiteral("%1 cores (nproc), %2, %3 GiB memory; Qt %4; %5")
        .arg(QThread::idealThreadCount())
        .arg(model)
        .arg(memoryGiB, 0, 'f', 1)
        .arg(QString::fromLatin1(qVersion()))
        .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench-runner: no X server in DISPLAY; use bench/run.sh\n");
        return 2;
    }

    BenchmarkSuite suite(quick ? BenchmarkSuite::Settings::quick() : BenchmarkSuite::Settings(),
                         QCoreApplication::applicationDirPath());
    suite.run();

    QString text = QStringLiteral("Machine: ") + machine() + QStringLiteral("\n\n");
    if (quick)
        text += QStringLiteral("(--quick: too few runs for the times to mean much)\n\n");
    text += suite.report();
    std::fputs(qPrintable(text), stdout);
    return 0;
}
