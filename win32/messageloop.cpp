#include "messageloop.h"

#include "tform1.h"

void dispatchQueuedMessage(MSG &message)
{
    if (message.hwnd) {
        HWND root = GetAncestor(message.hwnd, GA_ROOT);
        // IsDialogMessage translates and dispatches whatever it takes, keys
        // or not: a message it took must not be dispatched again.
        if (root && TForm1::FromHandle(root) && IsDialogMessageW(root, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int runMessageLoop()
{
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            return 1;
        dispatchQueuedMessage(message);
    }
    return static_cast<int>(message.wParam);
}
