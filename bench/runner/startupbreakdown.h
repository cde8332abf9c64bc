#pragma once

#include "loopbackhttpserver.h"
#include "probeoutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where every millisecond and every MiB that the program spends over the
// floor window goes at its first frame: the program and the floor, the
// floor window with each piece of the program's start-up added (the
// picture, the look, the lookup), run in turn; the program's marks on its
// way, with libcurl's own thread; memory mapping by mapping; the dynamic
// loader's statistics; and libcurl's global set-up with and without
// OpenSSL's optional parts.
class StartUpBreakdown
{
public:
    struct Settings
    {
        int rounds = 15;      // each window variant
        int loaderRuns = 5;   // each of ours and the floor, with LD_DEBUG=statistics
        int setupRounds = 10; // each way of setting libcurl up

        // A few of each, to try the runner out; the figures mean little.
        static Settings quick();
    };

    StartUpBreakdown(Settings settings, QString probeDirectory);

    void run();
    // The tables and notes, in Markdown.
    QString report() const;

private:
    struct Variant
    {
        QString name;
        const char *probe;
        QStringList arguments;
        QList<ProbeOutcome> outcomes;
    };

    QString probe(const char *name) const;
    void runWindows();
    void runLoader();
    void runCurlSetUp();

    QString piecesTable() const;
    QString timelineTable() const;
    QString memoryTable() const;

    Settings m_settings;
    QString m_probeDirectory;
    LoopbackHttpServer m_answering;
    QList<Variant> m_variants;
    QString m_loaderTable;
    QString m_setUpTable;
    int m_incompleteProbes = 0;
};
