#pragma once

#include "clipboardwriter.h"
#include "qtclipboardwriter.h"

// A clipboard that refuses every write with the given message while it is
// told to: the one failure that cannot be made to happen for real on a test
// machine. Otherwise it writes through Qt's clipboard.
class RefusingClipboard final : public ClipboardWriter
{
public:
    explicit RefusingClipboard(QString message, int *attempts = nullptr)
        : m_message(std::move(message))
        , m_attempts(attempts)
    {
    }

    void setRefusing(bool refusing) { m_refusing = refusing; }

    std::optional<QString> setText(const QString &text) override
    {
        if (m_attempts)
            ++*m_attempts;
        if (m_refusing)
            return m_message;
        return m_clipboard.setText(text);
    }

private:
    QString m_message;
    int *m_attempts;
    bool m_refusing = true;
    QtClipboardWriter m_clipboard;
};
