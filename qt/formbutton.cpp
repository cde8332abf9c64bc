#include "formbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>

void FormButton::keyPressEvent(QKeyEvent *event)
{
    // A push button outside a dialog takes Enter only as a default button;
    // here every button is pressed by the key, as in a dialog of its own.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void FormButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt would take the second press for a new press, and the release after
    // it for a second click.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit doubleClicked();
        return;
    }
    QPushButton::mouseDoubleClickEvent(event);
}
