#pragma once

#include "linkopener.h"

// Opens links with the desktop's default handler through Qt.
class DesktopLinkOpener final : public LinkOpener
{
public:
    void open(const QString &link) override;
};
