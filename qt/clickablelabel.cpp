#include "clickablelabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

void ClickableLabel::paintOwnBackground()
{
    m_ownBackground = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ClickableLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    // A style sheet's polish takes the attribute back.
    if (m_ownBackground && event->type() == QEvent::Polish)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    if (testAttribute(Qt::WA_OpaquePaintEvent) && parentWidget()) {
        // The brush the parent is filled with: its palette's, or its style
        // sheet's background, which a style sheet puts in the same role.
        const QWidget &parent = *parentWidget();
        QPainter(this).fillRect(event->rect(), parent.palette().brush(parent.backgroundRole()));
    }
    QLabel::paintEvent(event);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Like a button: releasing outside the label cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt would otherwise take the second press for a new one, and the
    // release after it for a second click.
    m_pressed = false;
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
