#include "messagepanel.h"

#include "messagetext.h"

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
    // Only the last line decides how a line is added, so it stands in for
    // the whole text: the document need not be copied out for every line.
    const QString lastLine = document()->lastBlock().text();
    QString addition =
        QString::fromStdU16String(lineAddition(lastLine.toStdU16String(), line.toStdU16String()));
    // The document keeps one paragraph per line, and would take the CR and
    // the LF of a line break as two.
    addition.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(addition);
}

QString MessagePanel::text() const
{
    return QString::fromStdU16String(withCrLf(toPlainText().toStdU16String()));
}
