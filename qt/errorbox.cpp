/*
 * Shows a modal box whose nested event loop keeps timers and queued calls running.
 */
#include "errorbox.h"

#include <QGuiApplication>
#include <QMessageBox>

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, parent);
    box.exec();
}
