#pragma once

#include <QString>

// Hands an https link to the desktop's default handler (the web browser).
// The outcome is not reported: a link that cannot be opened does nothing.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QString &link) = 0;
};
