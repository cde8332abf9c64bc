#pragma once

#include <windows.h>

#include <string_view>

// Opens `link` with the shell's "open" verb, which hands an https link to
// the default web browser. `owner` is the window the shell may use as parent
// for anything it shows. Nothing is reported: a link that cannot be opened
// does nothing.
void openLinkWithShell(HWND owner, std::u16string_view link);
