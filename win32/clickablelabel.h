#pragma once

#include <windows.h>

#include <functional>

// A label (a static control with SS_NOTIFY) that reports a click: the left
// button pressed and released over it; and the second press of a double
// click, as such rather than as a new press, so that the form can treat the
// pair as one.
//
// The object belongs to the form and must outlive the control.
class ClickableLabel final
{
public:
    ClickableLabel(HWND label, std::function<void()> clicked, std::function<void()> doubleClicked);
    ClickableLabel(const ClickableLabel &) = delete;
    ClickableLabel &operator=(const ClickableLabel &) = delete;

private:
    static LRESULT CALLBACK labelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    std::function<void()> m_clicked;
    std::function<void()> m_doubleClicked;
    // The left button went down on the label and has not come up yet.
    bool m_pressed = false;
};
