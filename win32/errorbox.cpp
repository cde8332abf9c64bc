/*
 * Converts message and title to wide strings that live until the modal box closes.
 */
#include "errorbox.h"

#include "widetext.h"

void showErrorBox(HWND owner, std::u16string_view message)
{
    const std::wstring text = toWide(message);
    const std::wstring caption = toWide(ProgramTitle);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}
