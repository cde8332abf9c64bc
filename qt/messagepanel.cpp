#include "messagepanel.h"

#include "messagetext.h"

#include <QPainter>
#include <QPaintEvent>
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

void MessagePanel::appendText(const QString &text)
{
    // The document keeps one paragraph per line, and would take the CR and
    // the LF of a line break as two.
    QString addition = text;
    addition.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(addition);
}

QString MessagePanel::text() const
{
    return QString::fromStdU16String(withCrLf(toPlainText().toStdU16String()));
}
