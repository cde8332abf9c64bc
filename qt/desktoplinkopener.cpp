#include "desktoplinkopener.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopLinkOpener::open(const QString &link)
{
    // The outcome is deliberately ignored: there is nothing useful to tell
    // the person at the PC when no browser takes the link.
    QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}
