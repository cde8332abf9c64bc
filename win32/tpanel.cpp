/*
 * A container window that paints its own face and bevel and relays its children's messages upward.
 * panelProc ties a heap object to the window through GWLP_USERDATA and hands ordinary messages to
 * handle, which answers them or falls back to DefWindowProcW. registerClass must succeed before a
 * panel can be created, and the brushes must outlive the panel, which keeps a reference to them.
 */
#include "tpanel.h"

#include "callbackguard.h"
#include "formlayout.h"

TPanel::TPanel(HWND window, const CreateParams &params)
    : m_window(window)
    , m_brushes(*params.brushes)
    , m_dpi(params.dpi)
    , m_setCursor(params.setCursor)
{
}

bool TPanel::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof(panel);
    // The bevel runs along the edges: a new size repaints it whole.
    panel.style = CS_HREDRAW | CS_VREDRAW;
    panel.lpfnWndProc = panelProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.lpszClassName = ClassName;
    return RegisterClassExW(&panel) != 0;
}

TPanel *TPanel::FromHandle(HWND window)
{
    // The class's procedure, not the window's: a panel is subclassed (for
    // screen readers, partaccessible.h).
    if (!window
        || GetClassLongPtrW(window, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&panelProc))
        return nullptr;
    return reinterpret_cast<TPanel *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK TPanel::panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return callbackGuard(
        [&]() -> LRESULT {
            if (message == WM_NCCREATE) {
                const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
                const auto *params = static_cast<const CreateParams *>(create->lpCreateParams);
                // The constructor dereferences brushes, so a missing pointer has to be refused
                // here; FALSE makes CreateWindowExW fail.
                if (!params || !params->brushes)
                    return FALSE;
                auto *panel = new TPanel(window, *params);
                SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panel));
                return DefWindowProcW(window, message, wParam, lParam);
            }
            auto *panel = reinterpret_cast<TPanel *>(GetWindowLongPtrW(window, GWLP_USERDATA));
            // True for messages that arrive before WM_NCCREATE has stored the object, or after
            // WM_NCDESTROY has cleared it.
            if (!panel)
                return DefWindowProcW(window, message, wParam, lParam);
            if (message == WM_NCDESTROY) {
                // Cleared before the delete, so a message sent from then on finds null and not a
                // freed object.
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                delete panel;
                return DefWindowProcW(window, message, wParam, lParam);
            }
            return panel->handle(message, wParam, lParam);
        },
        [&]() -> LRESULT {
            if (message == WM_NCCREATE)
                return FALSE; // the panel is not made
            return DefWindowProcW(window, message, wParam, lParam);
        });
}

LRESULT TPanel::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1; // WM_PAINT fills the whole panel
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        RECT rect;
        GetClientRect(m_window, &rect);
        drawPanel(dc, rect, scaleToDpi(FormDesign::PanelBevel, m_dpi), m_brushes);
        EndPaint(m_window, &paint);
        return 0;
    }
    // A panel's own font, as every part has one.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    // Only the handle is kept: whoever sent the font still owns it, and the redraw flag in lParam
    // is ignored.
    case WM_SETFONT: m_font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    // Sent, not posted, because the control waits for the answer, such as the brush for a colour
    // message. The parameters pass unchanged, so the parent sees the control's own handle.
    case WM_CTLCOLORBTN: return SendMessageW(GetParent(m_window), message, wParam, lParam);
    case WM_SETCURSOR:
        // DefWindowProcW in a child offers WM_SETCURSOR to its parent first, so wParam can be a
        // part of the panel. TRUE stops there; otherwise the default handling goes on, down to the
        // class's arrow.
        if (m_setCursor && m_setCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam)))
            return TRUE;
        break;
    default: break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
