#include "probeoutcome.h"

#include <algorithm>

ProbeOutcome::ProbeOutcome(qint64 spawnNs, const QByteArray &output, bool finished,
                           QByteArray errors)
    : m_spawnNs(spawnNs)
    , m_finished(finished)
    , m_errors(std::move(errors))
{
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 2)
            m_values.insert(fields.at(0), fields.at(1).toDouble());
    }
}

QList<double> ProbeOutcome::values(const QByteArray &name) const
{
    // QMultiHash hands back the latest insertion first.
    QList<double> list = m_values.values(name);
    std::reverse(list.begin(), list.end());
    return list;
}

double ProbeOutcome::sinceSpawnMs(const QByteArray &name) const
{
    return (value("stamp." + name) - double(m_spawnNs)) / 1e6;
}

double ProbeOutcome::betweenMs(const QByteArray &from, const QByteArray &to) const
{
    return (value("stamp." + to) - value("stamp." + from)) / 1e6;
}

QList<QByteArray> ProbeOutcome::namesStartingWith(const QByteArray &prefix) const
{
    QList<QByteArray> names;
    for (auto it = m_values.keyBegin(); it != m_values.keyEnd(); ++it) {
        if (it->startsWith(prefix) && !names.contains(*it))
            names.append(*it);
    }
    return names;
}
