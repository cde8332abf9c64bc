#pragma once

#include <windows.h>

// How a later start of the program knows the session's form among the
// windows of its class, and asks it forward (SessionClaim).
namespace SessionForm {

// Marks `form` as the session's form, from its first message on, and takes
// the mark off on its last: a later start asks it forward while its lookup
// still runs, and it comes once shown.
void mark(HWND form);
void unmark(HWND form);

// Whether a window, of this process or another, carries the mark.
bool isMarked(HWND window);

// The message that asks the form to come forward.
UINT bringToFrontMessage();

} // namespace SessionForm
