#include "firstframewatch.h"

#include <QEvent>
#include <QWidget>

FirstFrameWatch::FirstFrameWatch(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool FirstFrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint && !m_seen) {
        m_seen = true;
        m_window->removeEventFilter(this);
        // The window's paint event comes first in its paint pass; the
        // children follow and the backing store is flushed to the server
        // before the event loop gets to a queued call.
        QMetaObject::invokeMethod(this, &FirstFrameWatch::firstFrame, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
