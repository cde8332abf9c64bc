#pragma once

#include "partpainting.h"

#include <windows.h>

#include <functional>

// The form's two panels: a window class of its own, a container that paints
// its face and raised bevel and keeps its own font. Its parts notify their
// parent, the panel; it passes their notifications (commands, owner drawing,
// colours) on to its own parent, the form, which handles them all in one
// place.
//
// One object per panel window: made on WM_NCCREATE from the creation
// parameters, found through GWLP_USERDATA, freed on WM_NCDESTROY.
class TPanel final
{
public:
    static constexpr const wchar_t *ClassName = L"TPanel";

    // What CreateWindowExW passes to a panel (lpParam).
    struct CreateParams
    {
        const PartBrushes *brushes = nullptr;
        int dpi = 96;
        // Sets the pointer's shape over one of the panel's parts; whether it
        // did (WM_SETCURSOR).
        std::function<bool(HWND part, int hitTest)> setCursor;
    };

    static bool registerClass(HINSTANCE instance);

    // The panel of a window of this class; nullptr for any other window.
    static TPanel *FromHandle(HWND window);

    // The bevel's width follows the DPI; repaint the panel after this.
    void setDpi(int dpi) { m_dpi = dpi; }

private:
    TPanel(HWND window, const CreateParams &params);
    static LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window;
    const PartBrushes &m_brushes;
    int m_dpi;
    std::function<bool(HWND, int)> m_setCursor;
    HFONT m_font = nullptr;
};
