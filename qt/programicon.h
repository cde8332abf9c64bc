#pragma once

class QIcon;

// The program's picture at every size built into the program, for the
// window's title bar, the taskbar and the task switcher to pick from.
QIcon programIcon();
