/*
 * Paints panels, buttons and box frames with GDI, taking solid brushes from a shared set.
 * PartBrushes creates a brush for each listed colour up front and finds it again by comparing
 * colours, so painting creates no brushes. The draw functions borrow these brushes, and the set
 * must outlive their use.
 */
#include "partpainting.h"

#include <string>

namespace {

void frame(HDC dc, const RECT &rect, HBRUSH brush)
{
    if (brush)
        FrameRect(dc, &rect, brush);
}

// One edge of a bevel: a band `width` wide along one side of `rect`.
void band(HDC dc, RECT rect, int side, int width, HBRUSH brush)
{
    // The rectangle is a copy, so trimming it to the band leaves the caller's whole: with left 0,
    // right 100 and width 2, the right band covers 98 to 100.
    switch (side) {
    case 0: rect.right = rect.left + width; break;  // left
    case 1: rect.bottom = rect.top + width; break;  // top
    case 2: rect.left = rect.right - width; break;  // right
    default: rect.top = rect.bottom - width; break; // bottom
    }
    FillRect(dc, &rect, brush);
}

} // namespace

COLORREF colorRef(Rgb colour)
{
    return RGB(colour.r, colour.g, colour.b);
}

PartBrushes::PartBrushes()
{
    using namespace OnyxBlue;
    // The colours that fill or frame something; text colours need no brush.
    // (BoxBorder is PanelBorder's colour and shares its brush.)
    const std::array<Rgb, BrushCount> colours{
        Window, Panel,        PanelBorder, PanelLight,    PanelShadow,         Box,
        Button, ButtonBorder, ButtonHover, ButtonPressed, ButtonPressedBorder, Focus};
    for (std::size_t i = 0; i < colours.size(); ++i)
        m_entries[i] = {colours[i], CreateSolidBrush(colorRef(colours[i]))};
}

PartBrushes::~PartBrushes()
{
    for (const Entry &entry : m_entries) {
        if (entry.brush)
            DeleteObject(entry.brush);
    }
}

HBRUSH PartBrushes::brush(Rgb colour) const
{
    // The first match wins, so equal colours share a brush. The set keeps ownership: callers must
    // not delete what they get. A colour missing from the list gives null, for which frame draws
    // nothing.
    for (const Entry &entry : m_entries) {
        if (entry.colour == colour)
            return entry.brush;
    }
    return nullptr;
}

void drawPanel(HDC dc, const RECT &rect, int bevel, const PartBrushes &brushes)
{
    using namespace OnyxBlue;
    FillRect(dc, &rect, brushes.brush(Panel));
    // Light from the top, as the bevel of a raised panel: the sides in the
    // border's colour, the top lighter, the bottom in shadow.
    band(dc, rect, 0, bevel, brushes.brush(PanelBorder));
    band(dc, rect, 2, bevel, brushes.brush(PanelBorder));
    // Top and bottom come after the sides and run the full width, so the corners take their
    // colours.
    band(dc, rect, 1, bevel, brushes.brush(PanelLight));
    band(dc, rect, 3, bevel, brushes.brush(PanelShadow));
}

void drawButton(const DRAWITEMSTRUCT &item, const PartColours &colours, bool underPointer,
                const PartBrushes &brushes)
{
    using namespace OnyxBlue;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    // Pressing overrides hovering, and a part without a hover colour never lights up.
    const bool lit = underPointer && !pressed && colours.hoverFace;
    HDC dc = item.hDC;
    RECT rect = item.rcItem;

    FillRect(dc, &rect,
             brushes.brush(pressed ? ButtonPressed
                           : lit   ? *colours.hoverFace
                                   : colours.face));
    // Pressed comes first, then focus or hover, which share one border colour.
    const Rgb border = pressed ? ButtonPressedBorder : (focused || lit) ? Focus : ButtonBorder;
    frame(dc, rect, brushes.brush(border));

    const int length = GetWindowTextLengthW(item.hwndItem);
    // The extra character holds the terminator GetWindowTextW writes: a 5-letter caption needs 6.
    // The resize below cuts it off again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(item.hwndItem, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));

    const auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    // The device context is the caller's, so the font it came with is remembered and put back
    // after drawing.
    const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(pressed ? ButtonPressedText : colours.text));
    DrawTextW(dc, text.c_str(), length, &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (previous)
        SelectObject(dc, previous);
}

void drawBoxFrame(HWND box, int width, bool focused, const PartBrushes &brushes)
{
    // A window DC reaches the non-client border, and its origin is the window's top left corner.
    // The screen rectangle is therefore moved to (0, 0) before use.
    HDC dc = GetWindowDC(box);
    if (!dc)
        return;
    RECT rect;
    GetWindowRect(box, &rect);
    OffsetRect(&rect, -rect.left, -rect.top);
    for (int i = 0; i < width; ++i) {
        frame(dc, rect, brushes.brush(focused ? OnyxBlue::Focus : OnyxBlue::BoxBorder));
        // FrameRect draws one pixel thick, so a thicker frame is nested ones: for width 2 on a 100
        // by 24 box, first 0,0 to 100,24, then 1,1 to 99,23.
        InflateRect(&rect, -1, -1);
    }
    ReleaseDC(box, dc);
}
