#pragma once

#include <QObject>

class QWidget;

// Tells when a window's first frame has gone to the display server: the
// first paint pass over the window (its own paint event and those of all
// its children, painted into the backing store and flushed) has ended.
class FirstFrameWatch final : public QObject
{
    Q_OBJECT

public:
    explicit FirstFrameWatch(QWidget *window);

signals:
    void firstFrame();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_seen = false;
};
