#pragma once

#include "loopbackhttpserver.h"
#include "probeoutcome.h"
#include "resulttable.h"

#include <QString>

// Every row of the performance table: ours and its anchor run in turn, in
// this process (the lookup) or as probe processes on the X server of the
// environment, against services on 127.0.0.1 only.
class BenchmarkSuite
{
public:
    struct Settings
    {
        int startRounds = 30; // each of ours, floor and bare
        int idleRounds = 5;   // ours and the floor, side by side
        int idleSeconds = 20;
        int silentRuns = 10; // 5 s each
        int closedPairs = 15;
        int lookupCalls = 50;
        int noticeRounds = 15;

        // A few of each, to try the runner out; the times mean little.
        static Settings quick();
    };

    BenchmarkSuite(Settings settings, QString probeDirectory);

    void run();
    // The results table, in Markdown.
    QString resultsTable() const;
    // The results table, the start-up phases and the notes, in Markdown.
    QString report() const;

private:
    QString probe(const char *name) const;
    ProbeOutcome runProbe(const char *name, const QStringList &arguments);

    void runStartUp();
    void runIdle();
    void runLookup();
    void runDeadService();
    void runNotice();

    Settings m_settings;
    QString m_probeDirectory;
    LoopbackHttpServer m_answering;
    LoopbackHttpServer m_silent;

    ResultTable m_results;
    ResultTable m_breakdown;
    QStringList m_notes;
    int m_incompleteProbes = 0;
};
