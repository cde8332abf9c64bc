// Runs the benchmarks and prints their tables in Markdown. Expects an X
// server in DISPLAY (bench/run.sh starts one) and curl on PATH.
//   bench-runner                  the performance table, a few minutes
//   bench-runner --write-readme   the same, then written into README.md and
//                                 docs/performance.md between their markers
//   bench-runner --breakdown      where the start-up's time and memory go
//   bench-runner --breakdown --write-docs
//                                 the same, then written into
//                                 docs/performance.md between its markers
//   --quick                       a few runs of each, to try the runner out
#include "benchmarksuite.h"
#include "markedsection.h"
#include "runinfo.h"
#include "startupbreakdown.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

bool writeSection(const QString &file, const QString &name, const QString &text)
{
    const QString path = QDir(QStringLiteral(SHOP_HELPER_SOURCE_DIR)).filePath(file);
    const QString error = MarkedSection::replace(path, name, text);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "bench-runner: %s\n", qPrintable(error));
        return false;
    }
    std::fprintf(stderr, "bench-runner: wrote the %s section of %s\n", qPrintable(name),
                 qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    const bool breakdown = arguments.contains(QStringLiteral("--breakdown"));
    const bool writeReadme = arguments.contains(QStringLiteral("--write-readme"));
    const bool writeDocs = arguments.contains(QStringLiteral("--write-docs"));
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench-runner: no X server in DISPLAY; use bench/run.sh\n");
        return 2;
    }
    if ((writeReadme && breakdown) || (writeDocs && !breakdown)) {
        std::fprintf(stderr, "bench-runner: --write-readme goes with the table, --write-docs "
                             "with --breakdown\n");
        return 2;
    }

    RunInfo info{QStringLiteral(SHOP_HELPER_SOURCE_DIR)};
    const QString quickNote =
        quick ? QStringLiteral("(--quick: too few runs for the figures to mean much)\n\n")
              : QString();
    if (breakdown) {
        StartUpBreakdown suite(quick ? StartUpBreakdown::Settings::quick()
                                     : StartUpBreakdown::Settings(),
                               QCoreApplication::applicationDirPath());
        suite.run();
        info.finish();
        const QString text = info.describe() + QStringLiteral("\n\n") + quickNote + suite.report();
        std::fputs(qPrintable(text), stdout);
        if (writeDocs
            && !writeSection(QStringLiteral("docs/performance.md"), QStringLiteral("breakdown"),
                             text))
            return 1;
        return 0;
    }

    BenchmarkSuite suite(quick ? BenchmarkSuite::Settings::quick() : BenchmarkSuite::Settings(),
                         QCoreApplication::applicationDirPath());
    suite.run();
    info.finish();
    const QString header = info.describe() + QStringLiteral("\n\n") + quickNote;
    const QString report = header + suite.report();
    std::fputs(qPrintable(report), stdout);
    if (writeReadme) {
        const bool written = writeSection(QStringLiteral("README.md"), QStringLiteral("table"),
                                          header + suite.resultsTable())
                             && writeSection(QStringLiteral("docs/performance.md"),
                                             QStringLiteral("results"), report);
        if (!written)
            return 1;
    }
    return 0;
}
