/*
 * Makes a message-only window from the system's STATIC class, so no class needs registering first.
 */
#include "messageonlywindow.h"

MessageOnlyWindow::MessageOnlyWindow()
    : m_window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr))
{
}

MessageOnlyWindow::~MessageOnlyWindow()
{
    if (m_window)
        DestroyWindow(m_window);
}
