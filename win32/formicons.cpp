/*
 * Loads one icon resource at two DPI-dependent sizes, lends both handles to a window by message,
 * and destroys them with the object.
 */
#include "formicons.h"

#include "dpi.h"

#include <initializer_list>

namespace {

HICON loadIcon(HINSTANCE instance, int widthMetric, int heightMetric, int dpi)
{
    // Loaded without LR_SHARED, so the handle is the caller's to destroy.
    return static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON,
                                         Dpi::systemMetric(widthMetric, dpi),
                                         Dpi::systemMetric(heightMetric, dpi), 0));
}

} // namespace

FormIcons::FormIcons(HINSTANCE instance, int dpi)
    : m_small(loadIcon(instance, SM_CXSMICON, SM_CYSMICON, dpi))
    , m_big(loadIcon(instance, SM_CXICON, SM_CYICON, dpi))
{
}

FormIcons::~FormIcons()
{
    for (HICON icon : {m_small, m_big}) {
        if (icon)
            DestroyIcon(icon);
    }
}

void FormIcons::giveTo(HWND window) const
{
    // A null handle, left by a failed load, removes the window's icon of that size.
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_small));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_big));
}
