#include "startupbreakdown.h"

#include "measures.h"
#include "probeprocess.h"
#include "resulttable.h"
#include "statistics.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

enum VariantIndex { Ours, Floor, Base, Icon, Look, Lookup, AllPieces };

// The group a mapping's memory is told under.
QString groupOf(const QByteArray &name, bool onlyOurs)
{
    if (name.startsWith("bench-"))
        return QStringLiteral("the program's own file (code, data, resources)");
    if (name == "[heap]")
        return QStringLiteral("heap");
    if (name == "[anon]")
        return QStringLiteral("other anonymous memory");
    if (name.startsWith('['))
        return QStringLiteral("stacks and the kernel's pages");
    const bool library = name.contains(".so");
    if (library && onlyOurs)
        return QStringLiteral("libraries only the program has mapped");
    if (name.startsWith("libQt6"))
        return QStringLiteral("Qt's libraries");
    if (library)
        return QStringLiteral("other libraries both have mapped");
    if (name.endsWith(".ttf") || name.endsWith(".otf") || name.contains(".pcf"))
        return QStringLiteral("font files");
    return QStringLiteral("other files and shared memory");
}

struct LoaderFigures
{
    QList<double> startupCycles;
    QList<double> relocationCycles;
    QList<double> relocations;
    QList<double> relativeRelocations;
    QList<double> finalRelocations;
};

double firstNumberAfter(const QString &text, const QString &label)
{
    const QRegularExpression pattern(QRegularExpression::escape(label)
                                     + QStringLiteral(":\\s*(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

} // namespace

StartUpBreakdown::Settings StartUpBreakdown::Settings::quick()
{
    return {.rounds = 3, .loaderRuns = 1, .setupRounds = 2};
}

StartUpBreakdown::StartUpBreakdown(Settings settings, QString probeDirectory)
    : m_settings(settings)
    , m_probeDirectory(std::move(probeDirectory))
    , m_answering(ScriptedReply::response(200, "application/json; charset=utf-8", ServiceAnswer))
{
    const QString url = QStringLiteral("url=") + m_answering.url();
    const QString maps = QStringLiteral("maps=1");
    m_variants = {
        {QStringLiteral("the program (bench-ours)"), "bench-ours", {url, maps}, {}},
        {QStringLiteral("the floor (bench-floor)"), "bench-floor", {maps}, {}},
        {QStringLiteral("the floor window, no pieces"), "bench-pieces", {}, {}},
        {QStringLiteral("+ the program's picture, after the first frame"),
         "bench-pieces",
         {QStringLiteral("pieces=icon")},
         {}},
        {QStringLiteral("+ the look"), "bench-pieces", {QStringLiteral("pieces=look")}, {}},
        {QStringLiteral(
             "+ libcurl and the exchange early on their thread, the lookup, libcurl unloaded"),
         "bench-pieces",
         {QStringLiteral("pieces=lookup"), url},
         {}},
        {QStringLiteral("+ all three"),
         "bench-pieces",
         {QStringLiteral("pieces=icon,look,lookup"), url},
         {}},
    };
}

QString StartUpBreakdown::probe(const char *name) const
{
    return QDir(m_probeDirectory).filePath(QString::fromLatin1(name));
}

void StartUpBreakdown::run()
{
    runWindows();
    runLoader();
    runCurlSetUp();
}

void StartUpBreakdown::runWindows()
{
    progress(QStringLiteral("breakdown: the program, the floor and the floor with pieces, %1 "
                            "rounds")
                 .arg(m_settings.rounds));
    // One round to bring every file into the page cache, not counted.
    for (const Variant &variant : m_variants)
        ProbeProcess::run(probe(variant.probe), variant.arguments);
    for (int round = 0; round < m_settings.rounds; ++round) {
        for (qsizetype i = 0; i < m_variants.size(); ++i) {
            Variant &variant = m_variants[(round + i) % m_variants.size()];
            ProbeOutcome outcome = ProbeProcess::run(probe(variant.probe), variant.arguments);
            if (outcome.isComplete())
                variant.outcomes.append(outcome);
            else
                ++m_incompleteProbes;
        }
    }
}

void StartUpBreakdown::runLoader()
{
    progress(QStringLiteral("breakdown: the dynamic loader's statistics, %1 runs each")
                 .arg(m_settings.loaderRuns));
    const QStringList statistics = {QStringLiteral("LD_DEBUG=statistics")};
    const QList<std::pair<const char *, QStringList>> kinds = {
        {"bench-ours", {QStringLiteral("url=") + m_answering.url()}}, {"bench-floor", {}}};
    QList<LoaderFigures> figures(kinds.size());
    for (int run = 0; run < m_settings.loaderRuns; ++run) {
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            const ProbeOutcome outcome =
                ProbeProcess::run(probe(kinds[k].first), kinds[k].second, statistics);
            const QString text = QString::fromLocal8Bit(outcome.errors());
            LoaderFigures &f = figures[k];
            f.startupCycles.append(
                firstNumberAfter(text, QStringLiteral("total startup time in dynamic loader")));
            f.relocationCycles.append(
                firstNumberAfter(text, QStringLiteral("time needed for relocation")));
            f.relocations.append(firstNumberAfter(text, QStringLiteral("number of relocations")));
            f.relativeRelocations.append(
                firstNumberAfter(text, QStringLiteral("number of relative relocations")));
            f.finalRelocations.append(
                firstNumberAfter(text, QStringLiteral("final number of relocations")));
        }
    }
    ResultTable table({QStringLiteral("Dynamic loader (LD_DEBUG=statistics)"),
                       QStringLiteral("Ours"), QStringLiteral("Floor")});
    const auto row = [&](const QString &name, QList<double> LoaderFigures::*list, double scale,
                         int decimals) {
        table.addRow({name, QString::number(median(figures[0].*list) / scale, 'f', decimals),
                      QString::number(median(figures[1].*list) / scale, 'f', decimals)});
    };
    row(QStringLiteral("before main(): time in the loader, million cycles"),
        &LoaderFigures::startupCycles, 1e6, 1);
    row(QStringLiteral("… of which relocating, million cycles"), &LoaderFigures::relocationCycles,
        1e6, 1);
    row(QStringLiteral("before main(): symbol relocations"), &LoaderFigures::relocations, 1, 0);
    row(QStringLiteral("before main(): relative relocations"), &LoaderFigures::relativeRelocations,
        1, 0);
    row(QStringLiteral("by the exit, with every library loaded later: symbol relocations"),
        &LoaderFigures::finalRelocations, 1, 0);
    m_loaderTable = table.toMarkdown();
}

void StartUpBreakdown::runCurlSetUp()
{
    progress(QStringLiteral("breakdown: libcurl's global set-up, three ways, %1 rounds")
                 .arg(m_settings.setupRounds));
    const QList<std::pair<QString, QString>> ways = {
        {QStringLiteral("default"), QStringLiteral("curl_global_init(CURL_GLOBAL_DEFAULT)")},
        {QStringLiteral("nothing"), QStringLiteral("curl_global_init(CURL_GLOBAL_NOTHING)")},
        {QStringLiteral("declined"),
         QStringLiteral(
             "CURL_GLOBAL_NOTHING after declining OpenSSL's optional set-up (the program)")},
    };
    QList<QList<ProbeOutcome>> outcomes(ways.size());
    for (int round = 0; round < m_settings.setupRounds; ++round) {
        for (qsizetype i = 0; i < ways.size(); ++i) {
            const qsizetype w = (round + i) % ways.size();
            const ProbeOutcome outcome = ProbeProcess::run(
                probe("bench-curlsetup"), {QStringLiteral("setup=") + ways[w].first});
            if (outcome.hasFinished())
                outcomes[w].append(outcome);
            else
                ++m_incompleteProbes;
        }
    }
    ResultTable table({QStringLiteral("libcurl's global set-up"), QStringLiteral("Loading"),
                       QStringLiteral("Set-up"), QStringLiteral("libcrypto's Pss after set-up"),
                       QStringLiteral("Pss added by loading and set-up"),
                       QStringLiteral("Unloading"), QStringLiteral("Pss left after unloading"),
                       QStringLiteral("Runs")});
    for (qsizetype w = 0; w < ways.size(); ++w) {
        const QList<ProbeOutcome> &o = outcomes[w];
        const auto grown = [](const char *after) {
            return [after](const ProbeOutcome &p) {
                return p.value(QByteArray("pss_kb.") + after) - p.value("pss_kb.start");
            };
        };
        table.addRow(
            {ways[w].second, ms(medianOf(o, value("load_ms"))), ms(medianOf(o, value("setup_ms"))),
             signedMemory(medianOf(o, value("libcrypto_pss_kb.setup"))).remove(u'+'),
             signedMemory(medianOf(o, grown("setup"))), ms(medianOf(o, value("unload_ms"))),
             signedMemory(medianOf(o, grown("unload"))), QString::number(o.size())});
    }
    m_setUpTable = table.toMarkdown();
}

QString StartUpBreakdown::piecesTable() const
{
    ResultTable table({QStringLiteral("Variant"), QStringLiteral("First frame"),
                       QStringLiteral("Δ first frame"), QStringLiteral("Δ CPU, main thread"),
                       QStringLiteral("Δ CPU, other threads"), QStringLiteral("Δ Pss"),
                       QStringLiteral("Δ private dirty"), QStringLiteral("Δ page faults"),
                       QStringLiteral("Runs")});
    const auto frame = sinceSpawn("frame");
    const auto mainCpu = value("cpu.main_thread_ms");
    const auto otherCpu = [](const ProbeOutcome &o) {
        return o.value("cpu.process_ms") - o.value("cpu.main_thread_ms");
    };
    const auto pss = value("memory.pss_kb");
    const auto dirty = value("memory.private_dirty_kb");
    const auto faults = value("faults.minor");
    const QList<ProbeOutcome> &base = m_variants[Base].outcomes;
    const auto delta = [&base](const QList<ProbeOutcome> &o, const Quantity &q) {
        return medianOf(o, q) - medianOf(base, q);
    };
    for (const Variant &variant : m_variants) {
        const QList<ProbeOutcome> &o = variant.outcomes;
        table.addRow({variant.name, ms(medianOf(o, frame)), signedMs(delta(o, frame)),
                      signedMs(delta(o, mainCpu)), signedMs(delta(o, otherCpu)),
                      signedMemory(delta(o, pss)), signedMemory(delta(o, dirty)),
                      QString::number(delta(o, faults), 'f', 0), QString::number(o.size())});
    }
    // What the pieces do not explain: the program's own window against the
    // floor window with all three pieces.
    const QList<ProbeOutcome> &ours = m_variants[Ours].outcomes;
    const QList<ProbeOutcome> &all = m_variants[AllPieces].outcomes;
    const auto rest = [&](const Quantity &q) { return medianOf(ours, q) - medianOf(all, q); };
    table.addRow(
        {QStringLiteral("the program − all three: TForm1 and runProgram over the floor window"),
         QString(), signedMs(rest(frame)), signedMs(rest(mainCpu)), signedMs(rest(otherCpu)),
         signedMemory(rest(pss)), signedMemory(rest(dirty)), QString::number(rest(faults), 'f', 0),
         QString()});
    const auto sumOfPieces = [&](const Quantity &q) {
        return delta(m_variants[Icon].outcomes, q) + delta(m_variants[Look].outcomes, q)
               + delta(m_variants[Lookup].outcomes, q);
    };
    table.addRow({QStringLiteral("the three pieces one at a time, added up"), QString(),
                  signedMs(sumOfPieces(frame)), signedMs(sumOfPieces(mainCpu)),
                  signedMs(sumOfPieces(otherCpu)), signedMemory(sumOfPieces(pss)),
                  signedMemory(sumOfPieces(dirty)), QString::number(sumOfPieces(faults), 'f', 0),
                  QString()});
    return table.toMarkdown();
}

QString StartUpBreakdown::timelineTable() const
{
    const QList<ProbeOutcome> &ours = m_variants[Ours].outcomes;
    const QList<ProbeOutcome> &floor = m_variants[Floor].outcomes;
    const QList<std::pair<const char *, QString>> marks = {
        {"main", QStringLiteral("main() entered")},
        {"curl_load_begin", QStringLiteral("libcurl thread: loading starts")},
        {"curl_loaded", QStringLiteral("libcurl thread: 27 libraries loaded")},
        {"curl_ready", QStringLiteral("libcurl thread: global set-up done")},
        {"early_exchange_over", QStringLiteral("libcurl thread: the exchange over")},
        {"application", QStringLiteral("application object ready")},
        {"look", QStringLiteral("look applied")},
        {"lookup_begin", QStringLiteral("lookup starts (parts built)")},
        {"lookup_end", QStringLiteral("lookup over, address in place")},
        {"curl_unload_begin", QStringLiteral("libcurl thread: unloading starts")},
        {"window", QStringLiteral("window built")},
        {"shown", QStringLiteral("show() returned")},
        {"curl_unloaded", QStringLiteral("libcurl thread: unloaded")},
        {"frame", QStringLiteral("first frame")},
    };
    ResultTable table({QStringLiteral("Moment (median since the process started)"),
                       QStringLiteral("Ours"), QStringLiteral("Floor")});
    for (const auto &mark : marks) {
        const char *stamp = mark.first;
        const QByteArray key = QByteArray("stamp.") + stamp;
        const auto at = [&key, stamp](const QList<ProbeOutcome> &list) {
            const bool present =
                !list.isEmpty()
                && std::all_of(list.begin(), list.end(),
                               [&key](const ProbeOutcome &o) { return o.has(key); });
            return present ? ms(medianOf(list, sinceSpawn(stamp))) : QStringLiteral("-");
        };
        table.addRow({mark.second, at(ours), at(floor)});
    }
    return table.toMarkdown();
}

QString StartUpBreakdown::memoryTable() const
{
    const QList<ProbeOutcome> &ours = m_variants[Ours].outcomes;
    const QList<ProbeOutcome> &floor = m_variants[Floor].outcomes;
    QSet<QByteArray> names;
    for (const QList<ProbeOutcome> *list : {&ours, &floor}) {
        for (const ProbeOutcome &o : *list) {
            for (const QByteArray &name : o.namesStartingWith("map.pss."))
                names.insert(name.mid(8));
        }
    }
    struct Group
    {
        double ours = 0;
        double floor = 0;
        double dirty = 0;
        QList<std::pair<double, QByteArray>> members;
    };
    QMap<QString, Group> groups;
    for (const QByteArray &name : names) {
        const QByteArray pssKey = "map.pss." + name;
        const QByteArray dirtyKey = "map.dirty." + name;
        const double o =
            medianOf(ours, [&pssKey](const ProbeOutcome &p) { return p.value(pssKey); });
        const double f =
            medianOf(floor, [&pssKey](const ProbeOutcome &p) { return p.value(pssKey); });
        const double d =
            medianOf(ours, [&dirtyKey](const ProbeOutcome &p) { return p.value(dirtyKey); })
            - medianOf(floor, [&dirtyKey](const ProbeOutcome &p) { return p.value(dirtyKey); });
        const bool onlyOurs = f == 0 && o > 0;
        Group &group = groups[groupOf(name, onlyOurs)];
        group.ours += o;
        group.floor += f;
        group.dirty += d;
        group.members.append({o - f, name});
    }
    ResultTable table({QStringLiteral("Memory at first frame, by mapping"),
                       QStringLiteral("Ours Pss"), QStringLiteral("Floor Pss"),
                       QStringLiteral("Δ Pss"), QStringLiteral("Δ private dirty"),
                       QStringLiteral("Largest differences")});
    double totalOurs = 0;
    double totalFloor = 0;
    double totalDirty = 0;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        Group &group = it.value();
        std::sort(group.members.begin(), group.members.end(), [](const auto &a, const auto &b) {
            return std::abs(a.first) > std::abs(b.first);
        });
        QStringList largest;
        for (const auto &[difference, name] : group.members) {
            if (largest.size() == 4 || std::abs(difference) < 16)
                break;
            largest.append(
                QStringLiteral("%1 %2").arg(QString::fromUtf8(name), signedMemory(difference)));
        }
        table.addRow({it.key(), mib(group.ours), mib(group.floor),
                      signedMemory(group.ours - group.floor), signedMemory(group.dirty),
                      largest.join(QStringLiteral(", "))});
        totalOurs += group.ours;
        totalFloor += group.floor;
        totalDirty += group.dirty;
    }
    table.addRow({QStringLiteral("all mappings"), mib(totalOurs), mib(totalFloor),
                  signedMemory(totalOurs - totalFloor), signedMemory(totalDirty), QString()});
    return table.toMarkdown();
}

QString StartUpBreakdown::report() const
{
    QString text;
    text += QStringLiteral("What each piece of the program's start-up adds to the floor window "
                           "(medians; Δ against the floor window with no pieces, from the same "
                           "binary):\n\n");
    text += piecesTable();
    text +=
        QStringLiteral("\nThe program's way to its first frame, with libcurl's own thread:\n\n");
    text += timelineTable();
    text += QStringLiteral("\nWhere the program's memory at first frame goes, against the floor "
                           "(medians of each mapping over the runs):\n\n");
    text += memoryTable();
    text += u'\n';
    text += m_loaderTable;
    text += u'\n';
    text += m_setUpTable;
    text += QStringLiteral("\n- Probes that did not finish: %1; requests answered by the "
                           "loopback service: %2.\n")
                .arg(m_incompleteProbes)
                .arg(m_answering.requests().size());
    return text;
}
