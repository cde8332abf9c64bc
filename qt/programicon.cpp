#include "programicon.h"

#include <QDir>
#include <QIcon>

QIcon programIcon()
{
    // Every size as drawn, rather than one picture scaled: a 256-pixel
    // drawing scaled to 16 pixels comes out blurred. Each file's own pixel
    // size tells the icon which size it is.
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icons"));
    for (const QString &name : pictures.entryList({QStringLiteral("*.png")}, QDir::Files))
        icon.addFile(pictures.filePath(name));
    return icon;
}
