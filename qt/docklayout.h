#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>

// Places children the way a classic form designer docks them: each item, in
// the order added, takes a strip of its design extent off one side of the
// space still free, keeping its margins clear around it; a Fill item takes
// whatever is left. The result is pixel-exact at the design size and scales
// with the device pixel ratio like everything else in Qt.
class DockLayout final : public QLayout
{
public:
    enum class Side { Top, Bottom, Left, Right, Fill };

    explicit DockLayout(QWidget *parent = nullptr);
    ~DockLayout() override;

    // `extent` is the height for Top/Bottom, the width for Left/Right, and
    // ignored for Fill.
    void addDocked(QWidget *widget, Side side, int extent, QMargins margins);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Dock
    {
        QLayoutItem *item;
        Side side;
        int extent;
        QMargins margins;
    };
    QList<Dock> m_docks;
};
