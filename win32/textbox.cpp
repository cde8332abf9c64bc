/*
 * Subclasses an edit control so that a frame surrounds its client area: WM_NCCALCSIZE makes the
 * room, WM_NCPAINT draws in it, and a focus change has it drawn again. The subclass holds a raw
 * pointer to the TextBox from construction until WM_NCDESTROY, so the object must stay at its
 * address.
 */
#include "textbox.h"

#include "callbackguard.h"
#include "formlayout.h"

#include <commctrl.h>

TextBox::TextBox(HWND box, const PartBrushes &brushes, int dpi)
    : m_box(box)
    , m_brushes(brushes)
    , m_frameWidth(scaleToDpi(FormDesign::BoxFrame, dpi))
{
    SetWindowSubclass(box, &TextBox::boxProc, 0, reinterpret_cast<DWORD_PTR>(this));
    // The frame's size is asked for again now that boxProc answers.
    SetWindowPos(box, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TextBox::setDpi(int dpi)
{
    // Stores the width only: the client area keeps its old inset until the next WM_NCCALCSIZE, so
    // TForm1::changeDpi calls this before layOut.
    m_frameWidth = scaleToDpi(FormDesign::BoxFrame, dpi);
}

LRESULT CALLBACK TextBox::boxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                  DWORD_PTR data)
{
    return callbackGuard(
        [&]() -> LRESULT {
            const auto *self = reinterpret_cast<const TextBox *>(data);
            switch (message) {
            case WM_NCCALCSIZE: {
                const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
                RECT *client = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS *>(lParam)->rgrc[0]
                                      : reinterpret_cast<RECT *>(lParam);
                // Negative amounts shrink the rectangle: a frame of 2 leaves 96 by 16 of a 100 by
                // 20 area.
                InflateRect(client, -self->m_frameWidth, -self->m_frameWidth);
                return result;
            }
            case WM_NCPAINT:
                drawBoxFrame(box, self->m_frameWidth, GetFocus() == box, self->m_brushes);
                return 0;
            case WM_SETFOCUS:
            case WM_KILLFOCUS: {
                const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
                // RDW_FRAME is needed for WM_NCPAINT to follow, where GetFocus picks the frame's
                // colour.
                RedrawWindow(box, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
                return result;
            }
            case WM_NCDESTROY: RemoveWindowSubclass(box, &TextBox::boxProc, id); break;
            default: break;
            }
            return DefSubclassProc(box, message, wParam, lParam);
        },
        [&] { return DefSubclassProc(box, message, wParam, lParam); });
}
