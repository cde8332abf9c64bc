/*
 * Writes the text, then queries the clipboard and lets verdict() turn the answers into success or
 * a message.
 */
#include "qtclipboardwriter.h"

#include "clipboardmessages.h"

#include <QClipboard>
#include <QGuiApplication>

std::optional<QString> QtClipboardWriter::verdict(bool tracksOwner, bool owns, bool holdsText)
{
    // Ownership is tested first: when it is lost, setText passes holdsText as false without
    // reading, which would otherwise be reported as exhausted resources.
    if (tracksOwner && !owns)
        return QString::fromStdU16String(
            ClipboardMessages::cannotOpen(u"Another program holds the clipboard"));
    if (!holdsText)
        return QStringView(ClipboardMessages::OutOfResources).toString();
    return std::nullopt;
}

std::optional<QString> QtClipboardWriter::setText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);

    const QString platform = QGuiApplication::platformName();
    // On other platforms ownership does not count and the text read back alone decides.
    const bool tracksOwner = platform == u"xcb" || platform.startsWith(u"wayland");
    const bool owns = clipboard->ownsClipboard();
    // Only read back what is ours: asking another owner would wait on it.
    const bool holdsText = (owns || !tracksOwner) && clipboard->text(QClipboard::Clipboard) == text;
    return verdict(tracksOwner, owns, holdsText);
}
