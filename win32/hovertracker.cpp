/*
 * Subclasses a control to keep one flag, whether the pointer is over it. The first WM_MOUSEMOVE
 * sets the flag and requests a leave notice, and WM_MOUSELEAVE clears it. Both messages still go
 * on to the control's own procedure.
 */
#include "hovertracker.h"

#include "callbackguard.h"

#include <commctrl.h>

HoverTracker::HoverTracker(HWND control, bool repaints)
    : m_control(control)
    , m_repaints(repaints)
{
    // The subclass holds a bare pointer to this object and reads it back on each message.
    SetWindowSubclass(control, &HoverTracker::controlProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void HoverTracker::set(bool underPointer)
{
    if (m_underPointer == underPointer)
        return;
    m_underPointer = underPointer;
    if (m_repaints)
        InvalidateRect(m_control, nullptr, TRUE);
}

LRESULT CALLBACK HoverTracker::controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR data)
{
    return callbackGuard(
        [&]() -> LRESULT {
            auto *self = reinterpret_cast<HoverTracker *>(data);
            switch (message) {
            case WM_MOUSEMOVE:
                if (!self->m_underPointer) {
                    // The system reports no leaving unless asked, once for
                    // each coming.
                    TRACKMOUSEEVENT leave{};
                    leave.cbSize = sizeof(leave);
                    leave.dwFlags = TME_LEAVE;
                    leave.hwndTrack = control;
                    TrackMouseEvent(&leave);
                    // With the flag set, further moves skip the request until WM_MOUSELEAVE clears
                    // it.
                    self->set(true);
                }
                break;
            case WM_MOUSELEAVE: self->set(false); break;
            // The subclass has to come off before the window is gone; the message is still passed
            // on below.
            case WM_NCDESTROY: RemoveWindowSubclass(control, &HoverTracker::controlProc, id); break;
            default: break;
            }
            return DefSubclassProc(control, message, wParam, lParam);
        },
        [&] { return DefSubclassProc(control, message, wParam, lParam); });
}
