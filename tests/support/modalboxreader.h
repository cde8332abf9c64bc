#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// What a modal message box showed, read while it was open.
struct SeenBox
{
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QStringList buttons;
};

// Waits (in the event loop that the box's exec() runs) for the next modal
// message box, records what it shows into `seen`, and closes it with its
// first button as a person would. `seen` must outlive the box.
inline void readAndCloseNextBox(SeenBox *seen)
{
    QTimer::singleShot(10, qApp, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            readAndCloseNextBox(seen);
            return;
        }
        seen->shown = true;
        seen->icon = box->icon();
        seen->title = box->windowTitle();
        seen->text = box->text();
        for (QAbstractButton *button : box->buttons())
            seen->buttons.append(button->text());
        box->buttons().constFirst()->click();
    });
}
