#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The life of one probe process, driven by "key=value" arguments. It
// reports the first frame and, then, the process's memory (mapping by
// mapping with maps=1), CPU time and page faults; after that, with mode=idle,
// it lets a second settle, meters `seconds` (default 20) of idling and
// quits; otherwise it hands over to the probe's own work where the probe
// gave some, and quits where not.
class ProbeRun final : public QObject
{
    Q_OBJECT

public:
    explicit ProbeRun(QObject *parent = nullptr);

    QString argument(const QString &key, const QString &fallback = {}) const;
    QString mode() const { return argument(QStringLiteral("mode"), QStringLiteral("start")); }

    // `clockLine` is the widget whose repaints the idle mode counts;
    // `afterFirstFrame` runs in place of quitting.
    void watch(QWidget *window, QWidget *clockLine, std::function<void()> afterFirstFrame = {});

private:
    void onFirstFrame();

    QWidget *m_window = nullptr;
    QWidget *m_clockLine = nullptr;
    std::function<void()> m_afterFirstFrame;
};
