#pragma once

#include <QString>

#include <memory>

class QWidget;

// Hands an https link to the desktop's default handler (the web browser).
// The outcome is not reported: a link that cannot be opened does nothing.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QString &link) = 0;
};

// The implementation for the platform the program is built for; `owner` is
// the window the shell may use as parent for anything it shows.
std::unique_ptr<LinkOpener> makePlatformLinkOpener(QWidget *owner);
