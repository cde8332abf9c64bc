#pragma once

#include "clipboardwriter.h"

// Writes through Qt's clipboard. On X11 (and Wayland) a write only counts
// when the program really became the clipboard's owner: another client may
// have taken it in the same instant, and then nothing of ours is there to
// paste.
class QtClipboardWriter final : public ClipboardWriter
{
public:
    std::optional<QString> setText(const QString &text) override;

    // The verdict on one write, kept apart from the clipboard so that every
    // platform's branch can be tested: `tracksOwner` is whether the platform
    // has a clipboard owner to ask about, `owns` whether this program is it,
    // `holdsText` whether the clipboard now holds the text written.
    static std::optional<QString> verdict(bool tracksOwner, bool owns, bool holdsText);
};
