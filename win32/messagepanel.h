#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The window's multi-line message panel, a multi-line edit control. Its
// text reads back with CR LF line ends, as it goes onto the clipboard.
//
// In the dialog navigation of the form's loop (IsDialogMessage) the panel
// behaves as every other part: Tab leaves it, entering it by Tab leaves its
// text unselected, and Esc does nothing in it.
//
// The object belongs to the form and must outlive the control.
class MessagePanel final
{
public:
    explicit MessagePanel(HWND memo);
    MessagePanel(const MessagePanel &) = delete;
    MessagePanel &operator=(const MessagePanel &) = delete;

    // Adds `text` (CR LF line breaks) at the very end, whatever the caret,
    // and paints it before returning.
    void appendText(std::u16string_view text) const;
    std::u16string text() const;
    void clear() const;

private:
    static LRESULT CALLBACK keysProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);

    HWND m_memo;
};
