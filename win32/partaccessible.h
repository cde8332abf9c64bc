#pragma once

#include "formlayout.h"

#include <windows.h>

// What a screen reader is told of the form's parts on Windows: what the Linux
// window tells through Qt, from the same form description.
//
// A screen reader asks a control for its accessible object (WM_GETOBJECT,
// OBJID_CLIENT) and, when the control has none of its own, gets the system's
// object for its window class. That object names a button or a label by its
// text, and an edit by the static label just before it in Z order: the message
// panel, which has none, would go unnamed (Wine names it by the clock line's
// time), the address box would be "Your IP :", and not every system's object
// takes an owner-drawn button for a push button (Wine's says it is a plain
// client area). So each part answers with the system's object under a thin
// cover of its own: the name and description that FormDesign::speech gives the
// part, else its own text as the name for a label or a button; the push
// button's role for the buttons; everything else (value, state, place, default
// action, navigation) as the system's object says.
//
// Windows' dynamic annotation (IAccPropServices) would do the same from
// outside the control; Wine's is a stub that annotates nothing, so the
// window's tests could not read what a screen reader hears.
//
// The objects are COM objects: the window's thread enters a COM apartment
// with the first question, and oleacc is loaded then, not at start.

// From now on `control`, the form's part `part`, answers screen readers as
// above, until it is destroyed.
void describeToScreenReaders(HWND control, Part part);
