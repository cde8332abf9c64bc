#include "visualstyle.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStyleFactory>

#include <array>

namespace {

struct Look
{
    const char *name;
    const char *sheet;
};

constexpr std::array looks = {
    Look{"Onyx Blue", ":/styles/onyx-blue.qss"},
};

const Look *findLook(const QString &name)
{
    for (const Look &look : looks) {
        if (name.compare(QLatin1String(look.name), Qt::CaseInsensitive) == 0)
            return &look;
    }
    return nullptr;
}

void showNotFound(const QString &name)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close);
    box.exec();
}

} // namespace

namespace VisualStyle {

QStringList available()
{
    QStringList names;
    for (const Look &look : looks)
        names.append(QLatin1String(look.name));
    return names;
}

bool trySetStyle(const QString &name)
{
    const Look *look = findLook(name);
    QFile sheet(look ? QString::fromLatin1(look->sheet) : QString());
    if (!look || !sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showNotFound(name);
        return false;
    }
    // Fusion draws the same on every platform, so the sheet's colours land
    // on the same shapes everywhere.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

} // namespace VisualStyle
