#include "errorbox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

// The application's default error handling ends a message with a full stop
// unless it has one.
QString withFullStop(const QString &message)
{
    return message.endsWith(u'.') ? message : message + u'.';
}

} // namespace

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    withFullStop(message), QMessageBox::Ok, parent);
    box.exec();
}
