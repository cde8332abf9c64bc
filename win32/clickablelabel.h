#pragma once

#include "hovertracker.h"

#include <windows.h>

#include <functional>

// A label (a static control with SS_NOTIFY) that reports a click: the left
// button pressed and released over it; and the second press of a double
// click, as such rather than as a new press, so that the form can treat the
// pair as one. It knows whether the pointer is over it, and repaints when
// the pointer comes or goes if its look changes with that (HoverTracker).
//
// The object belongs to the form and must outlive the control.
class ClickableLabel final
{
public:
    ClickableLabel(HWND label, bool repaintsUnderPointer, std::function<void()> clicked,
                   std::function<void()> doubleClicked);
    ClickableLabel(const ClickableLabel &) = delete;
    ClickableLabel &operator=(const ClickableLabel &) = delete;

    HWND handle() const { return m_label; }
    // The pointer is over the label: it moved there and has not left.
    bool underPointer() const { return m_hover.underPointer(); }

private:
    static LRESULT CALLBACK labelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND m_label;
    std::function<void()> m_clicked;
    std::function<void()> m_doubleClicked;
    // The left button went down on the label and has not come up yet.
    bool m_pressed = false;
    HoverTracker m_hover;
};
