#pragma once

#include <QString>

#include <optional>

// Puts one Unicode text on the system clipboard, replacing what it held.
// Every clipboard write of the program goes through this, so that a
// clipboard that refuses is reported the same way everywhere.
class ClipboardWriter
{
public:
    virtual ~ClipboardWriter() = default;

    // Returns nothing on success, or the platform's message when the text
    // could not be placed: "Cannot open clipboard: " followed by the
    // system's text for the error, or "Out of system resources".
    virtual std::optional<QString> setText(const QString &text) = 0;
};
