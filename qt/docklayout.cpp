/*
 * Hands docked items their places out of one shrinking free rectangle each time the layout's
 * geometry is set. addDocked and addItem append to a single list, and setGeometry walks it front
 * to back, so the order of adding decides which strip gets a corner. A Fill item leaves the free
 * rectangle unchanged, so anything docked after it would overlap it.
 */
#include "docklayout.h"

#include <QWidget>
#include <QWidgetItem>

DockLayout::DockLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DockLayout::~DockLayout()
{
    // takeAt removes the entry before returning it, so the loop ends on null once the list is
    // empty. Deleting an item leaves its widget alive.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DockLayout::addDocked(QWidget *widget, Side side, int extent, QMargins margins)
{
    addChildWidget(widget);
    m_docks.append({new QWidgetItem(widget), side, extent, margins});
    invalidate();
}

void DockLayout::addItem(QLayoutItem *item)
{
    // Items added through the generic Qt call carry no side or extent, so they fill.
    m_docks.append({item, Side::Fill, 0, {}});
}

QLayoutItem *DockLayout::itemAt(int index) const
{
    return index >= 0 && index < m_docks.size() ? m_docks.at(index).item : nullptr;
}

QLayoutItem *DockLayout::takeAt(int index)
{
    if (index < 0 || index >= m_docks.size())
        return nullptr;
    return m_docks.takeAt(index).item;
}

int DockLayout::count() const
{
    return int(m_docks.size());
}

QSize DockLayout::sizeHint() const
{
    // The parent has a fixed design size; the layout never asks for more.
    return minimumSize();
}

QSize DockLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void DockLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect free = contentsRect();

    for (const Dock &dock : std::as_const(m_docks)) {
        const QMargins &m = dock.margins;
        QRect place;
        switch (dock.side) {
        case Side::Top:
            place = QRect(free.left() + m.left(), free.top() + m.top(),
                          free.width() - m.left() - m.right(), dock.extent);
            free.setTop(free.top() + m.top() + dock.extent + m.bottom());
            break;
        case Side::Bottom:
            // QRect::bottom() is the last row inside, hence the + 1. With bottom() 99, margins of
            // 2 and extent 20, the strip covers rows 78 to 97 and the free space then ends at row
            // 75.
            place = QRect(free.left() + m.left(), free.bottom() + 1 - m.bottom() - dock.extent,
                          free.width() - m.left() - m.right(), dock.extent);
            free.setBottom(free.bottom() - m.bottom() - dock.extent - m.top());
            break;
        case Side::Left:
            place = QRect(free.left() + m.left(), free.top() + m.top(), dock.extent,
                          free.height() - m.top() - m.bottom());
            free.setLeft(free.left() + m.left() + dock.extent + m.right());
            break;
        case Side::Right:
            place = QRect(free.right() + 1 - m.right() - dock.extent, free.top() + m.top(),
                          dock.extent, free.height() - m.top() - m.bottom());
            free.setRight(free.right() - m.right() - dock.extent - m.left());
            break;
        case Side::Fill: place = free.marginsRemoved(m); break;
        }
        // Straight onto the widget: the design size wins over size hints
        // and size policies, as on the form the program was drawn on.
        if (QWidget *widget = dock.item->widget())
            widget->setGeometry(place);
        else
            dock.item->setGeometry(place);
    }
}
