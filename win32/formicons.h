#pragma once

#include <windows.h>

// The window's own icons at one DPI: the small one of its caption and
// taskbar button and the big one of Alt+Tab, loaded from the program's icon
// IDI_ICON1 in the sizes the system shows at that DPI, and freed with the
// set. A window keeps drawing the icons it was given, so on a DPI change the
// new set is given to it before the old one goes.
class FormIcons final
{
public:
    FormIcons(HINSTANCE instance, int dpi);
    ~FormIcons();
    FormIcons(const FormIcons &) = delete;
    FormIcons &operator=(const FormIcons &) = delete;

    // Gives the icons to `window` (WM_SETICON).
    void giveTo(HWND window) const;

private:
    HICON m_small;
    HICON m_big;
};
