#pragma once

class QIcon;
class QWidget;

// The program's picture at every size built into the program, for the
// window's title bar, the taskbar and the task switcher to pick from.
QIcon programIcon();

// Makes programIcon() the application's window icon, for `window` and every
// later window and box, as soon as `window` has painted its first frame.
// The picture is the window manager's to show, not part of the window's own
// frame, and handing it over (seven sizes, 352 KiB of pixels converted and
// sent to the X server) would otherwise hold the first frame back.
void setProgramIconAfterFirstPaint(QWidget &window);
