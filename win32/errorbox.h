#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The program's title: the caption of its error boxes, the same as the Linux
// program's (the name of the program file).
inline constexpr std::u16string_view ProgramTitle = u"shop-helper";

// The program's error box: an error sign, the program's title as caption
// and `message` as its text; owned by `owner` and modal to it. Returns when
// the person has closed it.
void showErrorBox(HWND owner, std::u16string_view message);
