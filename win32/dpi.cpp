/*
 * Each function looks up its per-DPI user32 call once, keeps the pointer in a static, and uses the
 * older call when the lookup gives null.
 */
#include "dpi.h"

#include "systemlibrary.h"

int Dpi::forWindow(HWND window)
{
    using GetDpiForWindow = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow =
        systemFunction<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow) {
        // GetDpiForWindow answers 0 for an invalid handle; the device context is then asked
        // instead.
        if (const UINT dpi = getDpiForWindow(window))
            return static_cast<int>(dpi);
    }
    int dpi = 0;
    if (HDC dc = GetDC(window)) {
        dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(window, dc);
    }
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

RECT Dpi::windowRectForClient(int width, int height, DWORD style, DWORD exStyle, int dpi)
{
    using AdjustWindowRectExForDpi = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi =
        systemFunction<AdjustWindowRectExForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    RECT rect{0, 0, width, height};
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // The adjusted rectangle grows outwards from the client area, so left and top can be negative:
    // (-8, -31, 408, 308) becomes (0, 0, 416, 339), whose right and bottom are the full size.
    OffsetRect(&rect, -rect.left, -rect.top);
    return rect;
}

int Dpi::systemMetric(int index, int dpi)
{
    using GetSystemMetricsForDpi = int(WINAPI *)(int, UINT);
    static const auto metricForDpi =
        systemFunction<GetSystemMetricsForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    if (metricForDpi)
        return metricForDpi(index, static_cast<UINT>(dpi));
    return GetSystemMetrics(index);
}
