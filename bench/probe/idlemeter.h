#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Measures what a shown window costs while nobody touches it: the process's
// CPU time over a stretch of wall time, the paint events of its clock line
// and those of all its widgets. Reports them and emits finished().
class IdleMeter final : public QObject
{
    Q_OBJECT

public:
    IdleMeter(QWidget *window, QWidget *clockLine, int seconds, QObject *parent = nullptr);

    void start();

signals:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    QWidget *m_window;
    QWidget *m_clockLine;
    int m_seconds;
    int m_clockLinePaints = 0;
    int m_allPaints = 0;
    double m_cpuAtStart = 0;
    QElapsedTimer m_wall;
};
