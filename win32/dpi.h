#pragma once

#include <windows.h>

// The DPI functions of Windows 10 1607 and later, looked up when first
// called, each with the way a Vista-era system answers. None of them is
// imported, so the program still starts on Windows Vista, where the window
// simply keeps the system DPI.
namespace Dpi {

// The DPI of the monitor the window is on (per-monitor aware), or the
// system's DPI where the system has no per-window DPI.
int forWindow(HWND window);

// The window rectangle, at the origin, whose client area is `width` x
// `height` with the given styles at `dpi` (caption and borders scaled to
// `dpi` where the system can; at the system DPI otherwise).
RECT windowRectForClient(int width, int height, DWORD style, DWORD exStyle, int dpi);

// A system metric (SM_CXICON and the like) at `dpi`; where the system has
// no per-window DPI, at the system's, which is then the window's too.
int systemMetric(int index, int dpi);

} // namespace Dpi
