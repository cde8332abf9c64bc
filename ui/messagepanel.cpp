#include "messagepanel.h"

#include <QTextBlock>
#include <QTextCursor>

MessagePanel::MessagePanel(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void MessagePanel::appendLine(const QString &line)
{
    // Qt keeps one paragraph per line; a CR LF or a lone CR inside the line
    // starts a new one, as it would in the memo.
    QString normalised = line;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    const bool lastLineEmpty = document()->lastBlock().text().isEmpty();
    QString insertion;
    if (lastLineEmpty)
        insertion = normalised + u'\n';
    else if (normalised.isEmpty())
        insertion = QStringLiteral("\n\n");
    else
        insertion = u'\n' + normalised;

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(insertion);
}

QString MessagePanel::text() const
{
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}
