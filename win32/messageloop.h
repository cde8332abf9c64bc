#pragma once

#include <windows.h>

// The program's message loop: runs until WM_QUIT and returns its code.
// Keys for a TForm1 window go through IsDialogMessage first, which moves the
// focus with Tab and Shift+Tab (wrapping at the ends) and clicks with Space.
int runMessageLoop();

// Handles one message taken from the queue as the loop does.
void dispatchQueuedMessage(MSG &message);
