#pragma once

#include <QPlainTextEdit>

// The window's multi-line message panel. Its whole text reads back with
// CR LF line ends, as a classic memo control's does and as it goes onto the
// clipboard.
class MessagePanel final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MessagePanel(QWidget *parent = nullptr);

    // Adds `text` (CR LF line breaks) at the very end, whatever the cursor.
    void appendText(const QString &text);

    // The whole text, every line break written as CR LF.
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
