#pragma once

#include "formlayout.h"

#include <windows.h>

#include <array>

// The window's fonts at one DPI: Tahoma in each of the form's fonts
// (FormDesign::Fonts), made once and freed with the set. A control keeps
// using the font it was given, so a set must outlive every control that
// holds one of its fonts: on a DPI change the new set is given out before
// the old one goes.
class FontSet final
{
public:
    explicit FontSet(int dpi);
    ~FontSet();
    FontSet(const FontSet &) = delete;
    FontSet &operator=(const FontSet &) = delete;

    HFONT font(FormFont which) const { return m_fonts[static_cast<std::size_t>(which)]; }
    int dpi() const { return m_dpi; }

private:
    int m_dpi;
    std::array<HFONT, FormFontCount> m_fonts{};
};
