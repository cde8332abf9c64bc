#include "errorbox.h"

#include "widetext.h"

std::u16string withFullStop(std::u16string_view message)
{
    std::u16string text(message);
    if (!text.ends_with(u'.'))
        text += u'.';
    return text;
}

void showErrorBox(HWND owner, std::u16string_view message)
{
    const std::wstring text = toWide(withFullStop(message));
    const std::wstring caption = toWide(ProgramTitle);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}
