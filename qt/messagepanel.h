#pragma once

#include <QPlainTextEdit>

// The window's multi-line message panel. Lines are added under the rules of
// a classic memo control, so that text typed by the person at the PC and
// lines added by the program meet the same way they always have, and its
// whole text reads back with CR LF line ends, as it goes onto the clipboard.
class MessagePanel final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MessagePanel(QWidget *parent = nullptr);

    // Appends `line` as the new last line. When the last line is empty the
    // line and a line break go there, so the panel again ends on an empty
    // line; after typed text without a line break, a line break and the
    // line follow it (two line breaks for an empty line).
    void appendLine(const QString &line);

    // The whole text, every line break written as CR LF.
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
