#pragma once

#include <QPlainTextEdit>

// The window's multi-line message panel. Lines are added under the rules of
// a classic memo control (messagetext.h), so that text typed by the person
// at the PC and lines added by the program meet the same way they always
// have, and its whole text reads back with CR LF line ends, as it goes onto
// the clipboard.
class MessagePanel final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MessagePanel(QWidget *parent = nullptr);

    // Appends `line` as the new last line, as lineAddition() says.
    void appendLine(const QString &line);

    // The whole text, every line break written as CR LF.
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
