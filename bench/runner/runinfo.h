#pragma once

#include <QString>

// What a published figure needs beside it to be checked or rerun: the
// commit measured, the machine, the versions of the libraries that do the
// work, and how busy the machine was before and after the run.
class RunInfo
{
public:
    // Reads everything but the load after the run; `sourceDirectory` is the
    // Git checkout whose commit is measured.
    explicit RunInfo(const QString &sourceDirectory);

    // Reads the load average again, at the end of the run.
    void finish();

    // One paragraph in Markdown.
    QString describe() const;

private:
    QString m_started;
    QString m_commit;
    QString m_machine;
    QString m_system;
    QString m_libraries;
    QString m_loadBefore;
    QString m_loadAfter;
};
