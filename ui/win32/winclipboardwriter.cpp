#include "clipboardwriter.h"

#include "clipboardtext.h"

#include <QWidget>

namespace {

// Writes through the plain clipboard calls rather than QClipboard, whose
// setText() tells its caller nothing: a clipboard held open by another
// program must come back as a message the window can show.
class WinClipboardWriter final : public ClipboardWriter
{
public:
    explicit WinClipboardWriter(QWidget *owner)
        : m_owner(owner)
    {
    }

    std::optional<QString> setText(const QString &text) override
    {
        // winId() gives the top-level window's native handle, creating it if
        // the window has not been shown yet.
        const auto owner = reinterpret_cast<HWND>(m_owner->window()->winId());
        if (const auto error = writeClipboardText(owner, text.toStdWString()))
            return QString::fromStdWString(*error);
        return std::nullopt;
    }

private:
    QWidget *m_owner;
};

} // namespace

std::unique_ptr<ClipboardWriter> makePlatformClipboardWriter(QWidget *owner)
{
    return std::make_unique<WinClipboardWriter>(owner);
}
