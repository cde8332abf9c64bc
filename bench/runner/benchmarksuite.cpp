#include "benchmarksuite.h"

#include "closedloopbackport.h"
#include "httpclient.h"
#include "lookuplimits.h"
#include "measures.h"
#include "probeprocess.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "statistics.h"
#include "systemservices.h"
#include "textcodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double LookupLimitMs = double(LookupLimits::Exchange.count());

} // namespace

BenchmarkSuite::Settings BenchmarkSuite::Settings::quick()
{
    return {.startRounds = 4,
            .idleRounds = 1,
            .idleSeconds = 3,
            .silentRuns = 2,
            .closedPairs = 3,
            .lookupCalls = 10,
            .noticeRounds = 4};
}

BenchmarkSuite::BenchmarkSuite(Settings settings, QString probeDirectory)
    : m_settings(settings)
    , m_probeDirectory(std::move(probeDirectory))
    , m_answering(ScriptedReply::response(200, "application/json; charset=utf-8", ServiceAnswer))
    , m_silent(ScriptedReply::silence())
    , m_results({QStringLiteral("Row"), QStringLiteral("Ours"), QStringLiteral("Anchor"),
                 QStringLiteral("Ratio"), QStringLiteral("Goal"), QStringLiteral("Result"),
                 QStringLiteral("Runs")})
    , m_breakdown({QStringLiteral("Start-up phase"), QStringLiteral("Ours"),
                   QStringLiteral("Floor"), QStringLiteral("Bare"), QStringLiteral("Ours − floor")})
{
}

QString BenchmarkSuite::probe(const char *name) const
{
    return QDir(m_probeDirectory).filePath(QString::fromLatin1(name));
}

ProbeOutcome BenchmarkSuite::runProbe(const char *name, const QStringList &arguments)
{
    ProbeOutcome outcome = ProbeProcess::run(probe(name), arguments);
    if (!outcome.isComplete())
        ++m_incompleteProbes;
    return outcome;
}

void BenchmarkSuite::run()
{
    runStartUp();
    runDeadService();
    runLookup();
    runNotice();
    runIdle();
}

void BenchmarkSuite::runStartUp()
{
    progress(QStringLiteral("start to first frame: ours, floor, bare"));
    const QString url = QStringLiteral("url=") + m_answering.url();
    struct Kind
    {
        const char *probe;
        QStringList arguments;
        QList<ProbeOutcome> outcomes;
    };
    QList<Kind> kinds = {
        {"bench-ours", {QStringLiteral("mode=start"), url}, {}},
        {"bench-floor", {QStringLiteral("mode=start")}, {}},
        {"bench-bare", {QStringLiteral("mode=start")}, {}},
    };
    // One round to bring every file into the page cache, not counted.
    for (Kind &kind : kinds)
        runProbe(kind.probe, kind.arguments);
    for (int round = 0; round < m_settings.startRounds; ++round) {
        // Each round starts with another kind, so none always follows the same one.
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            Kind &kind = kinds[(round + i) % kinds.size()];
            ProbeOutcome outcome = runProbe(kind.probe, kind.arguments);
            if (outcome.isComplete())
                kind.outcomes.append(outcome);
        }
    }
    const QList<ProbeOutcome> &ours = kinds[0].outcomes;
    const QList<ProbeOutcome> &floor = kinds[1].outcomes;
    const QList<ProbeOutcome> &bare = kinds[2].outcomes;
    const QString runs = QString::number(ours.size()) + u'+' + QString::number(floor.size());

    const double oursFrame = medianOf(ours, sinceSpawn("frame"));
    const double floorFrame = medianOf(floor, sinceSpawn("frame"));
    const double bareFrame = medianOf(bare, sinceSpawn("frame"));
    m_results.addRow({QStringLiteral("Start to first frame"), ms(oursFrame),
                      ms(floorFrame) + QStringLiteral(" (floor)"), ratio(oursFrame, floorFrame),
                      QStringLiteral("≤ 1.20"), verdict(oursFrame <= 1.20 * floorFrame), runs});
    m_results.addRow({QStringLiteral("Start to first frame, bare window"), ms(oursFrame),
                      ms(bareFrame) + QStringLiteral(" (bare)"), ratio(oursFrame, bareFrame),
                      QStringLiteral("for reference"), QString(),
                      QString::number(ours.size()) + u'+' + QString::number(bare.size())});

    const double oursPss = medianOf(ours, value("memory.pss_kb"));
    const double floorPss = medianOf(floor, value("memory.pss_kb"));
    const double oursDirty = medianOf(ours, value("memory.private_dirty_kb"));
    const double floorDirty = medianOf(floor, value("memory.private_dirty_kb"));
    m_results.addRow({QStringLiteral("Memory at first frame: Pss"), mib(oursPss), mib(floorPss),
                      ratio(oursPss, floorPss), QStringLiteral("≤ 1.30"),
                      verdict(oursPss <= 1.30 * floorPss), runs});
    m_results.addRow({QStringLiteral("Memory at first frame: private dirty"), mib(oursDirty),
                      mib(floorDirty), ratio(oursDirty, floorDirty), QStringLiteral("reported"),
                      QString(), runs});

    // Where the time goes: each phase is the median of its length in each
    // run, so the phases need not add up to the median total exactly.
    const auto phase = [&](const QString &name, double o, double f, double b) {
        const auto cell = [](double v) { return v < 0 ? QStringLiteral("-") : ms(v); };
        m_breakdown.addRow({name, cell(o), cell(f), cell(b), ms(o - std::max(f, 0.0))});
    };
    const double none = -1;
    phase(QStringLiteral("process start to main(): loading and relocating libraries"),
          medianOf(ours, sinceSpawn("main")), medianOf(floor, sinceSpawn("main")),
          medianOf(bare, sinceSpawn("main")));
    phase(QStringLiteral("main() to the application object: platform plugin, X connection"),
          medianOf(ours, between("main", "application")),
          medianOf(floor, between("main", "application")),
          medianOf(bare, between("main", "application")));
    phase(QStringLiteral("the look: Fusion and the style sheet"),
          medianOf(ours, between("application", "look")), none, none);
    phase(QStringLiteral("building the window's parts"),
          medianOf(ours,
                   [](const ProbeOutcome &o) {
                       return o.betweenMs("look", "lookup_begin")
                              + o.betweenMs("lookup_end", "window");
                   }),
          medianOf(floor, between("application", "window")),
          medianOf(bare, between("application", "window")));
    phase(QStringLiteral("the address lookup: taking the answer, with any wait for it"),
          medianOf(ours, between("lookup_begin", "lookup_end")), none, none);
    phase(QStringLiteral("native window and show(): create, polish, map"),
          medianOf(ours, between("window", "shown")), medianOf(floor, between("window", "shown")),
          medianOf(bare, between("window", "shown")));
    phase(QStringLiteral("to the first frame: layout and first paint"),
          medianOf(ours, between("shown", "frame")), medianOf(floor, between("shown", "frame")),
          medianOf(bare, between("shown", "frame")));
    phase(QStringLiteral("total, start to first frame"), oursFrame, floorFrame, bareFrame);

    const int unloadedInTime =
        int(std::count_if(ours.begin(), ours.end(), [](const ProbeOutcome &o) {
            return o.has("stamp.curl_unloaded") && o.betweenMs("curl_unloaded", "frame") >= 0;
        }));
    m_notes.append(
        QStringLiteral("libcurl on its own thread (ours): loading %1, global set-up %2, the "
                       "exchange %3, over %4 after start against the window's lookup at %5; "
                       "unloading %6, over before the first frame in %7 of %8 runs.")
            .arg(ms(medianOf(ours, between("curl_load_begin", "curl_loaded"))),
                 ms(medianOf(ours, between("curl_loaded", "curl_ready"))),
                 ms(medianOf(ours, between("curl_ready", "early_exchange_over"))),
                 ms(medianOf(ours, sinceSpawn("early_exchange_over"))),
                 ms(medianOf(ours, sinceSpawn("lookup_begin"))),
                 ms(medianOf(ours, between("curl_unload_begin", "curl_unloaded"))))
            .arg(unloadedInTime)
            .arg(ours.size()));
    m_notes.append(
        QStringLiteral("CPU time at first frame, all threads (main thread): ours %1 (%2), floor "
                       "%3 (%4), bare %5 (%6).")
            .arg(ms(medianOf(ours, value("cpu.process_ms"))),
                 ms(medianOf(ours, value("cpu.main_thread_ms"))),
                 ms(medianOf(floor, value("cpu.process_ms"))),
                 ms(medianOf(floor, value("cpu.main_thread_ms"))),
                 ms(medianOf(bare, value("cpu.process_ms"))),
                 ms(medianOf(bare, value("cpu.main_thread_ms")))));
    m_notes.append(
        QStringLiteral("Shared libraries mapped at first frame: ours %1, floor %2, bare %3.")
            .arg(medianOf(ours, value("libraries")))
            .arg(medianOf(floor, value("libraries")))
            .arg(medianOf(bare, value("libraries"))));
    m_notes.append(
        QStringLiteral("Rss at first frame: ours %1, floor %2, bare %3; Pss of the bare window %4.")
            .arg(mib(medianOf(ours, value("memory.rss_kb"))),
                 mib(medianOf(floor, value("memory.rss_kb"))),
                 mib(medianOf(bare, value("memory.rss_kb"))),
                 mib(medianOf(bare, value("memory.pss_kb")))));
}

void BenchmarkSuite::runDeadService()
{
    progress(QStringLiteral("dead service: silent, then closed port against the normal start"));
    QList<double> silent;
    for (int i = 0; i < m_settings.silentRuns; ++i) {
        const ProbeOutcome outcome = runProbe(
            "bench-ours", {QStringLiteral("mode=start"), QStringLiteral("url=") + m_silent.url()});
        if (outcome.isComplete())
            silent.append(outcome.sinceSpawnMs("frame"));
    }
    const double silentMs = median(silent);
    m_results.addRow({QStringLiteral("Dead service: accepts, never answers"), ms(silentMs),
                      ms(LookupLimitMs) + QStringLiteral(" (limit)"),
                      ratio(silentMs, LookupLimitMs), QStringLiteral("≤ 1.05"),
                      verdict(silentMs <= 1.05 * LookupLimitMs), QString::number(silent.size())});

    QList<double> closed;
    QList<double> normal;
    for (int i = 0; i < m_settings.closedPairs; ++i) {
        const QString closedUrl =
            QStringLiteral("url=http://127.0.0.1:%1/json").arg(closedLoopbackPort());
        const QList<std::pair<QList<double> *, QString>> order = {
            {&closed, closedUrl}, {&normal, QStringLiteral("url=") + m_answering.url()}};
        for (int k = 0; k < 2; ++k) {
            const auto &[list, url] = order.at((i + k) % 2);
            const ProbeOutcome outcome =
                runProbe("bench-ours", {QStringLiteral("mode=start"), url});
            if (outcome.isComplete())
                list->append(outcome.sinceSpawnMs("frame"));
        }
    }
    const double closedMs = median(closed);
    const double normalMs = median(normal);
    m_results.addRow({QStringLiteral("Dead service: port closed"), ms(closedMs),
                      ms(normalMs) + QStringLiteral(" (normal start)"), ratio(closedMs, normalMs),
                      QStringLiteral("≤ 1.20"), verdict(closedMs <= 1.20 * normalMs),
                      QString::number(closed.size()) + u'+' + QString::number(normal.size())});
}

void BenchmarkSuite::runLookup()
{
    progress(QStringLiteral("lookup: GetPublicIP in this process against curl"));
    const QString url = m_answering.url();
    // As the window's call: the client and the codec made for the call, the
    // regional settings read once before, and libcurl loaded and set up
    // already, as the program's preload has it. This client holds it loaded
    // across the calls; each released client would otherwise unload it.
    const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
    const std::unique_ptr<HttpClient> holdsLibcurl = makeSystemHttpClient();
    holdsLibcurl->get(url.toStdString());
    const auto ours = [&url, &regional] {
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
        const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
        const std::u16string address = GetPublicIP({*http, *codec, *regional}, url.toStdString());
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        return address == ServiceAnswerAddress.toStdU16String() ? elapsed : -1.0;
    };
    const auto curl = [&url] {
        QProcess process;
        process.start(QStringLiteral("curl"),
                      {QStringLiteral("-4"), QStringLiteral("-s"), QStringLiteral("-o"),
                       QStringLiteral("/dev/null"), QStringLiteral("-w"),
                       QStringLiteral("%{time_total}"), url});
        if (!process.waitForFinished(10'000) || process.exitCode() != 0)
            return -1.0;
        return process.readAllStandardOutput().trimmed().toDouble() * 1000;
    };
    // Both pay their one-time set-up here, outside the count: curl's
    // time_total starts after it too.
    ours();
    curl();
    QList<double> oursMs;
    QList<double> curlMs;
    int failed = 0;
    for (int i = 0; i < m_settings.lookupCalls; ++i) {
        const double first = i % 2 == 0 ? ours() : curl();
        const double second = i % 2 == 0 ? curl() : ours();
        const double o = i % 2 == 0 ? first : second;
        const double c = i % 2 == 0 ? second : first;
        if (o < 0 || c < 0) {
            ++failed;
            continue;
        }
        oursMs.append(o);
        curlMs.append(c);
    }
    const double oursMedian = median(oursMs);
    const double curlMedian = median(curlMs);
    m_results.addRow({QStringLiteral("Lookup: GetPublicIP, one call"), ms(oursMedian),
                      ms(curlMedian) + QStringLiteral(" (curl time_total)"),
                      ratio(oursMedian, curlMedian), QStringLiteral("≤ 1.10"),
                      verdict(!oursMs.isEmpty() && oursMedian <= 1.10 * curlMedian),
                      QString::number(oursMs.size()) + QStringLiteral(" pairs")});
    if (failed > 0)
        m_notes.append(QStringLiteral("Lookup: %1 pairs failed and were left out.").arg(failed));
}

void BenchmarkSuite::runNotice()
{
    progress(QStringLiteral("a notice: btnFlashClick against its pauses"));
    const ProbeOutcome outcome = runProbe(
        "bench-ours", {QStringLiteral("mode=notice"), QStringLiteral("url=") + m_answering.url(),
                       QStringLiteral("rounds=%1").arg(m_settings.noticeRounds)});
    const QList<double> clicks = outcome.values("notice.click_ms");
    const QList<double> pauses = outcome.values("notice.pauses_ms");
    const double click = median(clicks);
    const double pause = median(pauses);
    m_results.addRow({QStringLiteral("A notice: btnFlashClick"), ms(click),
                      ms(pause) + QStringLiteral(" (six 50 ms pauses)"), ratio(click, pause),
                      QStringLiteral("≤ 300 ms + 10 ms"),
                      verdict(!clicks.isEmpty() && click <= 310),
                      QString::number(clicks.size()) + QStringLiteral(" pairs")});
}

void BenchmarkSuite::runIdle()
{
    progress(QStringLiteral("idle: ours and the floor side by side, %1 × %2 s")
                 .arg(m_settings.idleRounds)
                 .arg(m_settings.idleSeconds));
    QList<ProbeOutcome> ours;
    QList<ProbeOutcome> floor;
    const QString seconds = QStringLiteral("seconds=%1").arg(m_settings.idleSeconds);
    for (int round = 0; round < m_settings.idleRounds; ++round) {
        // Both idle over the same stretch of time, so whatever else the
        // machine does falls on each of them alike; the order they start in
        // turns round.
        std::vector<std::unique_ptr<ProbeProcess>> probes;
        probes.push_back(std::make_unique<ProbeProcess>(
            probe("bench-ours"), QStringList{QStringLiteral("mode=idle"),
                                             QStringLiteral("url=") + m_answering.url(), seconds}));
        probes.push_back(std::make_unique<ProbeProcess>(
            probe("bench-floor"), QStringList{QStringLiteral("mode=idle"), seconds}));
        for (size_t i = 0; i < probes.size(); ++i)
            probes[(round + i) % probes.size()]->start();
        const int timeoutMs = (m_settings.idleSeconds + 30) * 1000;
        QList<ProbeOutcome> outcomes;
        for (const auto &p : probes)
            outcomes.append(p->finish(timeoutMs));
        const bool complete =
            std::all_of(outcomes.begin(), outcomes.end(), [](const ProbeOutcome &o) {
                return o.isComplete() && o.has("idle.cpu_s");
            });
        if (complete) {
            ours.append(outcomes.at(0));
            floor.append(outcomes.at(1));
        } else {
            ++m_incompleteProbes;
        }
    }
    const double oursCpu = medianOf(ours, value("idle.cpu_s")) * 1000;
    const double floorCpu = medianOf(floor, value("idle.cpu_s")) * 1000;
    const QString runs = QString::number(ours.size()) + QStringLiteral(" rounds side by side");
    m_results.addRow({QStringLiteral("Idle: CPU time over %1 s").arg(m_settings.idleSeconds),
                      ms(oursCpu), ms(floorCpu), ratio(oursCpu, floorCpu), QStringLiteral("≤ 1.10"),
                      verdict(!ours.isEmpty() && oursCpu <= 1.10 * floorCpu), runs});

    // One repaint a second: in every run, the clock line's paint count is
    // the number of seconds metered, give or take the one at either end.
    bool once = !ours.isEmpty();
    for (const ProbeOutcome &o : ours) {
        once = once && o.value("clock.has_seconds") == 1
               && std::abs(o.value("idle.clock_paints") - o.value("idle.wall_s")) <= 1;
    }
    const double perSecond = medianOf(ours, [](const ProbeOutcome &o) {
        return o.value("idle.clock_paints") / o.value("idle.wall_s");
    });
    m_results.addRow({QStringLiteral("Idle: clock line repaints"),
                      QString::number(perSecond, 'f', 2) + QStringLiteral(" /s"),
                      QStringLiteral("-"), QStringLiteral("-"),
                      QStringLiteral("1 /s, seconds shown"), verdict(once), runs});
    const auto allPaints = [](const ProbeOutcome &o) {
        return o.value("idle.all_paints") / o.value("idle.wall_s");
    };
    m_notes.append(
        QStringLiteral("Idle: paint events of all widgets per second: ours %1, floor %2.")
            .arg(medianOf(ours, allPaints), 0, 'f', 2)
            .arg(medianOf(floor, allPaints), 0, 'f', 2));
}

QString BenchmarkSuite::resultsTable() const
{
    return m_results.toMarkdown();
}

QString BenchmarkSuite::report() const
{
    QString text = m_results.toMarkdown();
    text += QStringLiteral("\nWhere start-up goes (medians of each phase over the runs):\n\n");
    text += m_breakdown.toMarkdown();
    QStringList notes = m_notes;
    notes.append(
        QStringLiteral(
            "Requests answered by the loopback service: %1; probes that did not finish: %2.")
            .arg(m_answering.requests().size())
            .arg(m_incompleteProbes));
    text += u'\n';
    for (const QString &note : notes)
        text += QStringLiteral("- ") + note + u'\n';
    return text;
}
