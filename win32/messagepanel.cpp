#include "messagepanel.h"

#include "callbackguard.h"
#include "formlayout.h"
#include "widetext.h"

#include <commctrl.h>

MessagePanel::MessagePanel(HWND memo)
    : m_memo(memo)
{
    SetWindowSubclass(memo, &MessagePanel::keysProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void MessagePanel::appendText(std::u16string_view text) const
{
    const std::wstring addition = toWide(text);
    const int end = GetWindowTextLengthW(m_memo);
    SendMessageW(m_memo, EM_SETSEL, end, end);
    SendMessageW(m_memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(addition.c_str()));
    UpdateWindow(m_memo);
}

std::u16string MessagePanel::text() const
{
    return windowText(m_memo);
}

void MessagePanel::clear() const
{
    SetWindowTextW(m_memo, L"");
}

LRESULT CALLBACK MessagePanel::keysProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR)
{
    return callbackGuard(
        [&]() -> LRESULT {
            switch (message) {
            case WM_GETDLGCODE: {
                LRESULT code = DefSubclassProc(memo, message, wParam, lParam);
                // A multi-line edit asks for every key, Tab and Esc included. Tab is
                // to leave the message panel as it leaves every part, so
                // IsDialogMessage keeps it; Enter still reaches the panel.
                const auto *key = reinterpret_cast<const MSG *>(lParam);
                const bool keyDown = key && (key->message == WM_KEYDOWN || key->message == WM_CHAR);
                const bool tabLeaves = FormDesign::MessagePanel.tabLeaves;
                if (keyDown && ((tabLeaves && key->wParam == VK_TAB) || key->wParam == VK_ESCAPE))
                    code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
                // Coming in by Tab leaves the caret where it was: selecting the whole
                // notice, as IsDialogMessage does for an edit, would let the next key
                // replace it.
                return code & ~DLGC_HASSETSEL;
            }
            case WM_KEYDOWN:
            case WM_CHAR:
                // A multi-line edit that has been asked for its keys by
                // IsDialogMessage takes Esc for the dialog's cancel and posts
                // WM_CLOSE to its parent, the form: the window would close on Esc.
                // Esc has nothing to do in the panel.
                if (wParam == VK_ESCAPE)
                    return 0;
                break;
            case WM_NCDESTROY: RemoveWindowSubclass(memo, &MessagePanel::keysProc, id); break;
            default: break;
            }
            return DefSubclassProc(memo, message, wParam, lParam);
        },
        [&] { return DefSubclassProc(memo, message, wParam, lParam); });
}
