#pragma once

#include "partpainting.h"

#include <windows.h>

// One of the form's text boxes (the message panel and the address box): an
// edit control with a frame of its own, one design pixel wide outside its
// text area, in the accent colour while it has the focus. An edit control's
// own WS_BORDER would be drawn inside the text area in the system's colour.
//
// The object belongs to the form and must outlive the control.
class TextBox final
{
public:
    TextBox(HWND box, const PartBrushes &brushes, int dpi);
    TextBox(const TextBox &) = delete;
    TextBox &operator=(const TextBox &) = delete;

    // The frame's width follows the DPI; the control asks for it again
    // when it is next moved with SWP_FRAMECHANGED.
    void setDpi(int dpi);

private:
    static LRESULT CALLBACK boxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);

    HWND m_box;
    const PartBrushes &m_brushes;
    int m_frameWidth;
};
