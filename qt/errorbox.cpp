#include "errorbox.h"

#include <QGuiApplication>
#include <QMessageBox>

QString withFullStop(const QString &message)
{
    return message.endsWith(u'.') ? message : message + u'.';
}

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    withFullStop(message), QMessageBox::Ok, parent);
    box.exec();
}
