#pragma once

#include <QPushButton>

// A button of the form. Enter and Return press it when it has the focus, as
// Space does; the second press of a double click is reported as such rather
// than as a second click, so that the form can treat the pair as one.
class FormButton final : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

signals:
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
