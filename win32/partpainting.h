#pragma once

#include "formlayout.h"
#include "palette.h"

#include <windows.h>

#include <array>

// The painting of the form's parts in plain Win32 controls, in the colours
// of core/palette.h: one brush per colour, made once for the window, and the
// drawing of the parts that the system does not colour through WM_CTLCOLOR*
// (panels, buttons, box frames).
class PartBrushes final
{
public:
    PartBrushes();
    ~PartBrushes();
    PartBrushes(const PartBrushes &) = delete;
    PartBrushes &operator=(const PartBrushes &) = delete;

    // The brush of a palette colour; nullptr for a colour not in the palette.
    HBRUSH brush(Rgb colour) const;

private:
    struct Entry
    {
        Rgb colour;
        HBRUSH brush;
    };
    static constexpr std::size_t BrushCount = 12;
    std::array<Entry, BrushCount> m_entries{};
};

COLORREF colorRef(Rgb colour);

// A panel's face and its raised bevel, `bevel` pixels wide.
void drawPanel(HDC dc, const RECT &rect, int bevel, const PartBrushes &brushes);

// An owner-drawn push button: face and text in `colours`, one-pixel frame
// (the accent when it has the focus), the face under the pointer with the
// accent's frame while the pointer is over it, the pressed colours while
// pressed, and its text centred in its font.
void drawButton(const DRAWITEMSTRUCT &item, const PartColours &colours, bool underPointer,
                const PartBrushes &brushes);

// The frame of a text box, `width` pixels around its text area, in the
// accent colour while the box has the focus.
void drawBoxFrame(HWND box, int width, bool focused, const PartBrushes &brushes);
