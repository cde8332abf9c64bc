#pragma once

#include <windows.h>

// A window that is never shown and receives no broadcasts (HWND_MESSAGE),
// for calls that want a window of their own: the clipboard's owner, the
// shell's parent. Made on the calling thread; destroyed with the object.
class MessageOnlyWindow
{
public:
    MessageOnlyWindow();
    ~MessageOnlyWindow();
    MessageOnlyWindow(const MessageOnlyWindow &) = delete;
    MessageOnlyWindow &operator=(const MessageOnlyWindow &) = delete;

    HWND handle() const { return m_window; }

private:
    HWND m_window;
};
