#pragma once

#include "clipboardwriter.h"

// A clipboard that refuses every write with the given message: the one
// failure that cannot be made to happen for real on a test machine.
class RefusingClipboard final : public ClipboardWriter
{
public:
    explicit RefusingClipboard(QString message, int *attempts = nullptr)
        : m_message(std::move(message))
        , m_attempts(attempts)
    {
    }

    std::optional<QString> setText(const QString &) override
    {
        if (m_attempts)
            ++*m_attempts;
        return m_message;
    }

private:
    QString m_message;
    int *m_attempts;
};
