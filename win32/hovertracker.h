#pragma once

#include <windows.h>

// Whether the pointer is over a control: it moved there and has not left.
// When it comes or goes the control is repainted, if its look changes
// under the pointer, so that its painter can colour it for that.
//
// The object belongs to the form and must outlive the control.
class HoverTracker final
{
public:
    HoverTracker(HWND control, bool repaints);
    HoverTracker(const HoverTracker &) = delete;
    HoverTracker &operator=(const HoverTracker &) = delete;

    HWND handle() const { return m_control; }
    bool underPointer() const { return m_underPointer; }

private:
    static LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    void set(bool underPointer);

    HWND m_control;
    bool m_repaints;
    bool m_underPointer = false;
};
