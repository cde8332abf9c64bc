/*
 * Settles on one font family per process and builds each QFont here from it; the two uiFont
 * overloads differ only in where size and weight come from.
 */
#include "uifont.h"

#include <QFontDatabase>

QString chooseUiFamily(const QStringList &installed,
                       const std::function<bool(const QString &)> &coversVietnamese,
                       const QString &systemSans)
{
    // Tahoma wins without coversVietnamese being asked.
    if (installed.contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
        return QStringLiteral("Tahoma");

    // Close to Tahoma in build first, then the common desktop sans families.
    static const QStringList candidates = {
        QStringLiteral("Verdana"),  QStringLiteral("DejaVu Sans"),     QStringLiteral("Noto Sans"),
        QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
    };
    for (const QString &family : candidates) {
        if (installed.contains(family, Qt::CaseInsensitive) && coversVietnamese(family))
            return family;
    }
    // Also reached when candidates are installed but none covers Vietnamese; this family itself is
    // not checked.
    return systemSans;
}

QString uiFontFamily()
{
    // The first call fixes the result, and QFontDatabase needs a QGuiApplication to exist by then.
    static const QString family = chooseUiFamily(
        QFontDatabase::families(),
        [](const QString &f) {
            return QFontDatabase::writingSystems(f).contains(QFontDatabase::Vietnamese);
        },
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return family;
}

QFont uiFont(int pixels, bool bold)
{
    QFont font(uiFontFamily());
    // Qt ignores a size of zero or less, leaving the default.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont uiFont(FormFont font)
{
    const FontDesign &design = FormDesign::font(font);
    return uiFont(design.height, design.bold);
}
