#pragma once

#include <QByteArray>
#include <QList>
#include <QMultiHash>
#include <QString>

// What one probe process printed ("name value" lines), with the moment the
// runner started it on the same monotonic clock as the probe's stamps.
class ProbeOutcome
{
public:
    ProbeOutcome() = default;
    ProbeOutcome(qint64 spawnNs, const QByteArray &output, bool finished, QByteArray errors = {});

    // The probe ran to its end with success.
    bool hasFinished() const { return m_finished; }
    // The probe ran to its end and reported its first frame.
    bool isComplete() const { return m_finished && has("stamp.frame"); }

    bool has(const QByteArray &name) const { return m_values.contains(name); }
    double value(const QByteArray &name) const { return m_values.value(name); }
    QList<double> values(const QByteArray &name) const;

    // Milliseconds from the process's start to stamp `name`, and between two stamps.
    double sinceSpawnMs(const QByteArray &name) const;
    double betweenMs(const QByteArray &from, const QByteArray &to) const;

    // The names of the values whose name starts with `prefix`.
    QList<QByteArray> namesStartingWith(const QByteArray &prefix) const;

    // What the probe wrote to stderr.
    const QByteArray &errors() const { return m_errors; }

private:
    qint64 m_spawnNs = 0;
    bool m_finished = false;
    QMultiHash<QByteArray, double> m_values;
    QByteArray m_errors;
};
