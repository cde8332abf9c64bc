#include "linkopener.h"

#include "shelllink.h"

#include <QWidget>

namespace {

class WinLinkOpener final : public LinkOpener
{
public:
    explicit WinLinkOpener(QWidget *owner)
        : m_owner(owner)
    {
    }

    void open(const QString &link) override
    {
        const auto owner = reinterpret_cast<HWND>(m_owner->window()->winId());
        openLinkWithShell(owner, link.toStdWString());
    }

private:
    QWidget *m_owner;
};

} // namespace

std::unique_ptr<LinkOpener> makePlatformLinkOpener(QWidget *owner)
{
    return std::make_unique<WinLinkOpener>(owner);
}
