#include "qtclipboardwriter.h"

#include <QClipboard>
#include <QGuiApplication>

std::optional<QString> QtClipboardWriter::verdict(bool tracksOwner, bool owns, bool holdsText)
{
    if (tracksOwner && !owns)
        return QStringLiteral("Cannot open clipboard: Another program holds the clipboard");
    if (!holdsText)
        return QStringLiteral("Out of system resources");
    return std::nullopt;
}

std::optional<QString> QtClipboardWriter::setText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);

    const QString platform = QGuiApplication::platformName();
    const bool tracksOwner = platform == u"xcb" || platform.startsWith(u"wayland");
    const bool owns = clipboard->ownsClipboard();
    // Only read back what is ours: asking another owner would wait on it.
    const bool holdsText = (owns || !tracksOwner) && clipboard->text(QClipboard::Clipboard) == text;
    return verdict(tracksOwner, owns, holdsText);
}

std::unique_ptr<ClipboardWriter> makePlatformClipboardWriter(QWidget * /*owner*/)
{
    return std::make_unique<QtClipboardWriter>();
}
