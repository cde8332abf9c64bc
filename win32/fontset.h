#pragma once

#include "formlayout.h"

#include <windows.h>

#include <array>

// The window's fonts at one DPI: Tahoma in each character height the form
// uses, made once and freed with the set. A control keeps using the font it
// was given, so a set must outlive every control that holds one of its
// fonts: on a DPI change the new set is given out before the old one goes.
class FontSet final
{
public:
    explicit FontSet(int dpi);
    ~FontSet();
    FontSet(const FontSet &) = delete;
    FontSet &operator=(const FontSet &) = delete;

    // The font for a design; the window's own font for one the form does
    // not use.
    HFONT font(const FontDesign &design) const;
    int dpi() const { return m_dpi; }

private:
    struct Entry
    {
        FontDesign design;
        HFONT font;
    };
    // The distinct fonts of FormDesign, the window's own first: the window's 11, the clock line's
    // and message panel's 13, the address box's 15 and the bold title's 21.
    static constexpr std::array<FontDesign, 4> Designs{
        {{11, false}, {13, false}, {15, false}, {21, true}}};

    int m_dpi;
    std::array<Entry, Designs.size()> m_entries{};
};
