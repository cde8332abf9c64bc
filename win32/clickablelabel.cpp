#include "clickablelabel.h"

#include "callbackguard.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

ClickableLabel::ClickableLabel(HWND label, bool repaintsUnderPointer, std::function<void()> clicked,
                               std::function<void()> doubleClicked)
    : m_label(label)
    , m_clicked(std::move(clicked))
    , m_doubleClicked(std::move(doubleClicked))
    , m_hover(label, repaintsUnderPointer)
{
    SetWindowSubclass(label, &ClickableLabel::labelProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK ClickableLabel::labelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR data)
{
    return callbackGuard(
        [&]() -> LRESULT {
            // A clickable label acts when the button comes up over it, as a button
            // does, and not when it goes down, when a static control reports
            // STN_CLICKED: a press that moves off the label first is no click.
            auto *self = reinterpret_cast<ClickableLabel *>(data);
            switch (message) {
            case WM_LBUTTONDOWN:
                self->m_pressed = true;
                SetCapture(label);
                return 0;
            case WM_LBUTTONUP: {
                if (!self->m_pressed)
                    return 0;
                self->m_pressed = false;
                ReleaseCapture();
                RECT client;
                GetClientRect(label, &client);
                const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                if (PtInRect(&client, at) && self->m_clicked)
                    self->m_clicked();
                return 0;
            }
            case WM_LBUTTONDBLCLK:
                // The second press of a double click.
                self->m_pressed = false;
                if (self->m_doubleClicked)
                    self->m_doubleClicked();
                return 0;
            case WM_CAPTURECHANGED:
                if (self->m_pressed && reinterpret_cast<HWND>(lParam) != label)
                    self->m_pressed = false;
                break;
            case WM_NCDESTROY: RemoveWindowSubclass(label, &ClickableLabel::labelProc, id); break;
            default: break;
            }
            return DefSubclassProc(label, message, wParam, lParam);
        },
        [&] { return DefSubclassProc(label, message, wParam, lParam); });
}
