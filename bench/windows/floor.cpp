// The floors the Windows program is measured against: the same window with
// the same thirteen parts (classes, styles, texts, fonts, places at 96 DPI),
// and a clock line changed once a second, but nothing else: no colours, no
// DPI handling, no handlers. Built with FLOOR_GET, it first makes one plain
// synchronous WinHTTP GET of the address service, as any program that shows
// the answer with its window must. Built with FLOOR_WORKER as well, it makes
// that GET on a worker thread and waits for it, as a program must that ends
// its wait at a deadline whatever WinHTTP does.
#include "floorprofile.h"

#include <windows.h>

#include <commctrl.h>
#include <cwchar>
#ifdef FLOOR_GET
#include <winhttp.h>
#endif

namespace {

struct Control
{
    const wchar_t *className;
    DWORD style;
    DWORD exStyle;
    const wchar_t *text;
    int parent; // -1 for the window, else the index of a panel
    RECT place; // x, y, width, height
    int font;   // character height
    bool bold;
};

constexpr DWORD Label = SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD Button = WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD Panel = WS_CLIPCHILDREN;

const Control Controls[] = {
    {L"Static", Label | SS_CENTER | SS_NOTIFY, 0, FLOOR_TITLE, -1, {3, 5, 317, 25}, 21, true},
    {L"Static", Label | SS_CENTER | SS_NOTIFY, 0, L"time", -1, {3, 336, 317, 16}, 13, false},
    {L"FloorPanel", Panel, WS_EX_CONTROLPARENT, L"", -1, {2, 87, 319, 38}, 11, false},
    {L"Button", Button, 0, L"Flash", 2, {4, 4, 73, 30}, 11, false},
    {L"Button", Button, 0, L"Usb 1.9.7", 2, {83, 4, 73, 30}, 11, false},
    {L"Button", Button, 0, L"Clean Text", 2, {241, 4, 74, 30}, 11, false},
    {L"Button", Button, 0, L"Bank", 2, {162, 4, 73, 30}, 11, false},
    {L"Edit",
     WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
     0,
     L"",
     -1,
     {1, 126, 321, 206},
     13,
     false},
    {L"FloorPanel", Panel, WS_EX_CONTROLPARENT, L"", -1, {3, 41, 317, 40}, 11, false},
    {L"Static", Label | SS_LEFT, 0, L"Your IP :", 8, {16, 13, 42, 21}, 11, false},
    {L"Edit",
     WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER,
     0,
     L"198.51.100.42", // what the benchmark's service answers
     8,
     {71, 8, 163, 24},
     15,
     false},
    {L"Button", Button, 0, L"Copy ip", 8, {240, 7, 73, 26}, 11, false},
};
constexpr int ControlCount = sizeof(Controls) / sizeof(Controls[0]);

HWND clockLine = nullptr;

HFONT tahoma(int height, bool bold)
{
    return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

void showTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[128];
    const int date = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, text, 64);
    if (date > 0) {
        text[date - 1] = L' ';
        GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, text + date, 64);
    }
    // Set only when it differs: once a second, though the timer ticks ten
    // times as often, as the program's clock does.
    static wchar_t shown[128] = L"";
    if (wcscmp(text, shown) == 0)
        return;
    wcscpy(shown, text);
    SetWindowTextW(clockLine, text);
}

LRESULT CALLBACK floorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        HWND made[ControlCount] = {};
        for (int i = 0; i < ControlCount; ++i) {
            const Control &c = Controls[i];
            made[i] = CreateWindowExW(
                c.exStyle, c.className, c.text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | c.style,
                c.place.left, c.place.top, c.place.right, c.place.bottom,
                c.parent < 0 ? window : made[c.parent],
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), nullptr, nullptr);
            SendMessageW(made[i], WM_SETFONT, reinterpret_cast<WPARAM>(tahoma(c.font, c.bold)),
                         FALSE);
        }
        clockLine = made[1];
        SetTimer(window, 1, 100, nullptr);
        return 0;
    }
    case WM_TIMER: showTime(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

#ifdef FLOOR_GET
// GET http://host/json, the answer read to its end and dropped.
void getAnswer()
{
    HINTERNET session = WinHttpOpen(L"floor", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0);
    HINTERNET connection =
        session ? WinHttpConnect(session, FLOOR_SERVICE_HOST, INTERNET_DEFAULT_HTTP_PORT, 0)
                : nullptr;
    HINTERNET request =
        connection ? WinHttpOpenRequest(connection, L"GET", L"/json", nullptr, WINHTTP_NO_REFERER,
                                        WINHTTP_DEFAULT_ACCEPT_TYPES, 0)
                   : nullptr;
    if (request
        && WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0,
                              0, 0)
        && WinHttpReceiveResponse(request, nullptr)) {
        char buffer[4096];
        DWORD got = 0;
        while (WinHttpReadData(request, buffer, sizeof buffer, &got) && got > 0) {
        }
    }
    const HINTERNET handles[] = {request, connection, session};
    for (HINTERNET handle : handles) {
        if (handle)
            WinHttpCloseHandle(handle);
    }
}

#ifdef FLOOR_WORKER
DWORD WINAPI getAnswerOnWorker(void *)
{
    getAnswer();
    return 0;
}
#endif
#endif

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
#if defined(FLOOR_WORKER)
    if (HANDLE worker = CreateThread(nullptr, 0, getAnswerOnWorker, nullptr, 0, nullptr)) {
        WaitForSingleObject(worker, INFINITE);
        CloseHandle(worker);
    }
#elif defined(FLOOR_GET)
    getAnswer();
#endif
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = floorProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = L"Floor";
    RegisterClassExW(&form);
    WNDCLASSEXW panel = form;
    panel.lpfnWndProc = DefWindowProcW;
    panel.lpszClassName = L"FloorPanel";
    RegisterClassExW(&panel);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW;
    RECT frame{0, 0, 323, 355};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    HWND window = CreateWindowExW(exStyle, L"Floor", FLOOR_CAPTION, style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
