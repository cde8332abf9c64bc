#pragma once

#include <QLabel>

// A label that reports a click: the left button pressed and released over
// it; and the second press of a double click, as such rather than as a new
// press, so that the form can treat the pair as one.
class ClickableLabel final : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Fills its own background with its parent's, and tells Qt it is
    // opaque, so that a new text repaints this label alone and not the
    // parent beneath it too. Only for a label that sits on a parent of one
    // solid colour, which it then looks the same on.
    void paintOwnBackground();

signals:
    void clicked();
    void doubleClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    bool m_ownBackground = false;
};
