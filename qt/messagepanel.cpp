#include "messagepanel.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextCursor>

MessagePanel::MessagePanel(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // The text area paints its own background (paintEvent), so Qt need not
    // paint the panel and the window beneath it first: a line posted during
    // a notice repaints one widget instead of three.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void MessagePanel::paintEvent(QPaintEvent *event)
{
    // The brush the text area would have been filled with: the palette's
    // base colour, or the style sheet's background, which a style sheet
    // puts in the same palette role.
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), viewport()->palette().brush(viewport()->backgroundRole()));
    }
    QPlainTextEdit::paintEvent(event);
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
