#include "tform1.h"

#include "callbackguard.h"
#include "clickablelabel.h"
#include "clipboardtext.h"
#include "dpi.h"
#include "errorbox.h"
#include "hovertracker.h"
#include "messagepanel.h"
#include "partaccessible.h"
#include "sessionform.h"
#include "shelllink.h"
#include "shopprofile.h"
#include "textbox.h"
#include "widetext.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

// Messages of Windows 8.1 and Windows 10 1703, absent from Vista's headers;
// a system that never sends them leaves the window at the DPI it was made
// for.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

namespace {

// Control IDs start above IDOK and IDCANCEL, which IsDialogMessage sends for
// Enter and Escape.
constexpr int FirstControlId = 100;

constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW;

// How each kind of part is made, beyond what the form description says.
struct ControlDesign
{
    const wchar_t *className = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
};

ControlDesign controlFor(const PartDesign &design)
{
    const bool centred = design.align == TextAlign::Centre;
    switch (design.kind) {
    case PartKind::Label:
        // One line, centred from top to bottom. SS_NOTIFY makes a label take
        // the mouse, which a plain one lets through to its parent; its
        // clicks are read by ClickableLabel.
        return {.className = WC_STATICW,
                .style = static_cast<DWORD>(SS_NOPREFIX | SS_CENTERIMAGE
                                            | (centred ? SS_CENTER : SS_LEFT)
                                            | (design.clickable ? SS_NOTIFY : 0))};
    case PartKind::Panel:
        // WS_EX_CONTROLPARENT: Tab walks into the panel's parts.
        return {.className = TForm1::PanelClassName,
                .style = WS_CLIPCHILDREN,
                .exStyle = WS_EX_CONTROLPARENT};
    case PartKind::Button: return {.className = WC_BUTTONW, .style = WS_TABSTOP | BS_OWNERDRAW};
    case PartKind::MultiLineBox: {
        // A line that does not wrap scrolls sideways (ES_AUTOHSCROLL); Enter
        // starts a new line; ES_AUTOVSCROLL lets typing go on past the last
        // visible line. No WS_BORDER: an edit control would draw that frame
        // itself, inside its text area and in the system's colour. The boxes
        // keep a frame of their own outside it instead (TextBox).
        constexpr FormDesign::MessagePanelDesign panel = FormDesign::MessagePanel;
        return {.className = WC_EDITW,
                .style = static_cast<DWORD>(WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN
                                            | ES_AUTOVSCROLL | (panel.wraps ? 0 : ES_AUTOHSCROLL)
                                            | (panel.scrollBars ? WS_VSCROLL : 0)
                                            | (panel.scrollBars && !panel.wraps ? WS_HSCROLL : 0))};
    }
    case PartKind::LineBox:
        return {.className = WC_EDITW,
                .style = static_cast<DWORD>(WS_TABSTOP | ES_AUTOHSCROLL
                                            | (centred ? ES_CENTER : ES_LEFT))};
    }
    return {.className = WC_STATICW};
}

// The parts' fields, indexed by Part, in creation order: the order of the
// Tab key as well.
constexpr std::array<HWND TForm1::*, PartCount> PartFields{
    &TForm1::Label1,  &TForm1::LabelTime, &TForm1::Panel1,  &TForm1::btnFlash,
    &TForm1::Button3, &TForm1::btnClear,  &TForm1::btnBank, &TForm1::Memo1,
    &TForm1::Panel2,  &TForm1::Label2,    &TForm1::edtIP,   &TForm1::Button1};

std::size_t indexOf(Part part)
{
    return static_cast<std::size_t>(part);
}

// The area of the primary monitor that the form is centred on.
Rect primaryArea(ScreenArea which)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    RECT area{0, 0, 0, 0};
    if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor))
        area = which == ScreenArea::WorkArea ? monitor.rcWork : monitor.rcMonitor;
    else if (which == ScreenArea::WorkArea)
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    else
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// What a window procedure answers for a message whose handling threw (only
// bad_alloc can): the window is not made, or the message gets the system's
// own handling.
LRESULT defaultAnswer(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        return FALSE;
    if (message == WM_CREATE)
        return -1;
    return DefWindowProcW(window, message, wParam, lParam);
}

// The window's size, frame included, for the form's client area at `dpi`.
SIZE frameSizeAt(int dpi)
{
    const RECT frame = Dpi::windowRectForClient(scaleToDpi(FormDesign::Client.width, dpi),
                                                scaleToDpi(FormDesign::Client.height, dpi),
                                                FormStyle, FormExStyle, dpi);
    return {frame.right, frame.bottom};
}

Size clientSizeOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

bool registerClasses(HINSTANCE instance, WNDPROC formProc)
{
    static const bool registered = [&] {
        WNDCLASSEXW form{};
        form.cbSize = sizeof(form);
        form.lpfnWndProc = formProc;
        form.hInstance = instance;
        form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's own picture, in the sizes the system shows it in at
        // its own DPI: the big one for Alt+Tab, the small one for the
        // caption and taskbar. Each window gives itself these at the DPI of
        // its monitor (FormIcons).
        form.hIcon = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXICON),
                                                   GetSystemMetrics(SM_CYICON), 0));
        form.hIconSm = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXSMICON),
                                                     GetSystemMetrics(SM_CYSMICON), 0));
        form.lpszClassName = TForm1::ClassName;

        return RegisterClassExW(&form) != 0 && TPanel::registerClass(instance);
    }();
    return registered;
}

} // namespace

HWND TForm1::Create(FormServices services)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerClasses(instance, formProc))
        return nullptr;
    // Made with no size in the middle of the primary monitor's area, so that
    // the DPI the window is built for (in WM_CREATE) is that monitor's.
    const Rect middle = centredIn(primaryArea(FormDesign::CentredOn), {0, 0});
    const std::wstring caption = toWide(ShopProfile::Caption);
    return CreateWindowExW(FormExStyle, ClassName, caption.c_str(), FormStyle, middle.x, middle.y,
                           0, 0, nullptr, nullptr, instance, &services);
}

TForm1 *TForm1::FromHandle(HWND window)
{
    if (!window)
        return nullptr;
    wchar_t name[16] = {};
    if (!GetClassNameW(window, name, 16) || std::wstring_view(name) != ClassName)
        return nullptr;
    // A window made by a module other than this program's would not be ours.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&formProc))
        return nullptr;
    return reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void TForm1::bringToFront()
{
    if (IsIconic(Form1))
        ShowWindow(Form1, SW_RESTORE);
    else
        ShowWindow(Form1, SW_SHOW);
    SetForegroundWindow(Form1);
}

TForm1::TForm1(HWND window, FormServices services)
    : Form1(window)
    , m_fonts(std::make_unique<FontSet>(Dpi::forWindow(window)))
    , m_icons(std::make_unique<FormIcons>(GetModuleHandleW(nullptr), m_fonts->dpi()))
    , m_queue(window)
    , m_behaviour(*this, std::move(services))
{
}

TForm1::~TForm1() = default;

HWND TForm1::part(Part which) const
{
    return this->*PartFields[indexOf(which)];
}

HFONT TForm1::fontOf(Part which) const
{
    return m_fonts->font(FormDesign::design(which).font);
}

LRESULT CALLBACK TForm1::formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return callbackGuard(
        [&]() -> LRESULT {
            if (message == WM_NCCREATE) {
                const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
                auto *services = static_cast<FormServices *>(create->lpCreateParams);
                if (!services)
                    return FALSE;
                auto *form = new TForm1(window, std::move(*services));
                SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
                // Marked before the lookup: a later start asks it forward
                // then already, and it comes once shown.
                SessionForm::mark(window);
                return DefWindowProcW(window, message, wParam, lParam);
            }
            auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (!form)
                return DefWindowProcW(window, message, wParam, lParam);
            if (message == WM_NCDESTROY) {
                SessionForm::unmark(window);
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                form->m_queue.dropQueued();
                delete form;
                return DefWindowProcW(window, message, wParam, lParam);
            }
            return form->handle(message, wParam, lParam);
        },
        [&] { return defaultAnswer(window, message, wParam, lParam); });
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Sized first: the parts are made in their places in the client
        // area the window really has.
        placeWindow();
        if (!createParts())
            return -1;
        applyFonts();
        m_icons->giveTo(Form1);
        SetTimer(Form1, Timer1, Timer1Interval, nullptr);
        // No message is taken from the queue while the lookup blocks, so
        // the window is shown only once the address is in.
        m_behaviour.FormCreate();
        return 0;
    case WM_ERASEBKGND: {
        RECT rect;
        GetClientRect(Form1, &rect);
        FillRect(reinterpret_cast<HDC>(wParam), &rect, m_brushes.brush(OnyxBlue::Window));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        if (const LRESULT brush =
                colourPart(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return brush;
        break;
    case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(m_brushes.brush(OnyxBlue::Panel));
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        const std::optional<Part> button = partOf(item.hwndItem);
        if (!button)
            break;
        drawButton(item, FormDesign::design(*button).colours, underPointer(item.hwndItem),
                   m_brushes);
        return TRUE;
    }
    case WM_COMMAND:
        if (lParam)
            command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        else if (LOWORD(wParam) == IDOK)
            command(GetFocus(), BN_CLICKED); // Enter: the focused button, as a click
        return 0;
    case WM_SETCURSOR:
        if (setCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam)))
            return TRUE;
        break;
    case WM_TIMER:
        if (wParam == Timer1)
            m_behaviour.Timer1Timer();
        return 0;
    case UiThreadQueue::Message: UiThreadQueue::run(lParam); return 0;
    case WM_GETDPISCALEDSIZE: {
        // Asked before WM_DPICHANGED, whose rectangle then has this size:
        // the frame around the form's client area at the new DPI. Left to
        // the system, the whole window, caption and borders included, would
        // be scaled by the ratio of the DPIs, which leaves the client area a
        // pixel or more off, and more so with each move back and forth.
        *reinterpret_cast<SIZE *>(lParam) = frameSizeAt(static_cast<int>(wParam));
        return TRUE;
    }
    case WM_DPICHANGED:
        changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_QUERYENDSESSION:
        // Nothing to save: the session may end, and an installer that asks
        // through the Restart Manager (ENDSESSION_CLOSEAPP) may close the
        // program to replace its file.
        return TRUE;
    case WM_ENDSESSION:
        // The session ends, or the Restart Manager closes the program for
        // an installer: the window closes at once, which ends the program
        // with the code 0 (WM_DESTROY). An end that was called off
        // (wParam FALSE) changes nothing. The window and its form are gone
        // once DestroyWindow returns.
        if (wParam)
            DestroyWindow(Form1);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_fonts->font(FormDesign::WindowFont));
    case WM_ACTIVATE: activate(LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)); return 0;
    case WM_SETFOCUS: activate(true); return 0;
    case WM_DESTROY:
        KillTimer(Form1, Timer1);
        PostQuitMessage(0); // the program ends with its window
        return 0;
    default:
        if (message == SessionForm::bringToFrontMessage()) {
            bringToFront();
            return 0;
        }
        break;
    }
    return DefWindowProcW(Form1, message, wParam, lParam);
}

bool TForm1::createParts()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Each part is made in its place: moving thirteen parts after the fact
    // costs a round of messages each.
    const FormGeometry geometry = layOutForm(dpi(), clientSizeOf(Form1));
    TPanel::CreateParams panelParams{
        .brushes = &m_brushes, .dpi = dpi(), .setCursor = [this](HWND target, int hitTest) {
            return setCursor(target, hitTest);
        }};
    for (std::size_t i = 0; i < PartCount; ++i) {
        const PartDesign &design = FormDesign::parts()[i];
        const Rect &place = geometry.rects[i];
        const ControlDesign control = controlFor(design);
        // A panel is made before the parts docked in it.
        HWND parent = design.parent ? part(*design.parent) : Form1;
        const std::wstring text = toWide(design.text);
        const bool panel = design.kind == PartKind::Panel;
        HWND hwnd = CreateWindowExW(
            control.exStyle, control.className, text.c_str(),
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control.style, place.x, place.y, place.width,
            place.height, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstControlId + static_cast<int>(i))),
            instance, panel ? &panelParams : nullptr);
        if (!hwnd)
            return false;
        this->*PartFields[i] = hwnd;
        describeToScreenReaders(hwnd, design.part);
        const Part which = design.part;
        if (design.kind == PartKind::Label && design.clickable)
            m_labels.push_back(std::make_unique<ClickableLabel>(
                hwnd, design.colours.hoverText.has_value(),
                [this, which] { m_behaviour.click(which); },
                [this, which] { m_behaviour.doubleClick(which); }));
        if (design.kind == PartKind::Button)
            m_buttonHovers.push_back(
                std::make_unique<HoverTracker>(hwnd, design.colours.hoverFace.has_value()));
        if (design.kind == PartKind::MultiLineBox || design.kind == PartKind::LineBox)
            m_boxes.push_back(std::make_unique<TextBox>(hwnd, m_brushes, dpi()));
    }
    m_messagePanel = std::make_unique<MessagePanel>(Memo1);
    for (HWND box : {Memo1, edtIP})
        SendMessageW(box, EM_SETLIMITTEXT, static_cast<WPARAM>(FormDesign::BoxTextLimit), 0);
    orderForTab();
    return true;
}

void TForm1::orderForTab()
{
    // IsDialogMessage's Tab walks each parent's children in Z order, and
    // into a WS_EX_CONTROLPARENT panel where the panel stands: each part in
    // FormDesign::TabOrder, and the panel it sits in, goes after the one
    // placed before it under the same parent.
    std::vector<HWND> placed;
    const auto place = [&placed](HWND window) {
        if (std::find(placed.begin(), placed.end(), window) != placed.end())
            return;
        const HWND parent = GetParent(window);
        const auto sibling = std::find_if(placed.rbegin(), placed.rend(),
                                          [parent](HWND w) { return GetParent(w) == parent; });
        const HWND after = sibling != placed.rend() ? *sibling : HWND_TOP;
        SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        placed.push_back(window);
    };
    for (const Part which : FormDesign::TabOrder) {
        if (const std::optional<Part> panel = FormDesign::design(which).parent)
            place(part(*panel));
        place(part(which));
    }
}

void TForm1::applyFonts()
{
    for (std::size_t i = 0; i < PartCount; ++i)
        SendMessageW(this->*PartFields[i], WM_SETFONT,
                     reinterpret_cast<WPARAM>(fontOf(static_cast<Part>(i))), TRUE);
}

void TForm1::layOut()
{
    // In the client area the window has, not the one it was meant to have:
    // a part docked to the bottom is never clipped or a pixel short of the
    // edge.
    const FormGeometry geometry = layOutForm(dpi(), clientSizeOf(Form1));
    // DeferWindowPos moves only siblings together: one batch per parent.
    for (HWND parent : {Form1, Panel1, Panel2}) {
        HDWP batch = BeginDeferWindowPos(static_cast<int>(PartCount));
        for (std::size_t i = 0; i < PartCount && batch; ++i) {
            HWND hwnd = this->*PartFields[i];
            if (GetParent(hwnd) != parent)
                continue;
            const Rect &r = geometry.rects[i];
            // SWP_FRAMECHANGED: the boxes' frames follow the DPI.
            batch = DeferWindowPos(batch, hwnd, nullptr, r.x, r.y, r.width, r.height,
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        if (batch)
            EndDeferWindowPos(batch);
    }
}

void TForm1::placeWindow()
{
    const SIZE frame = frameSizeAt(dpi());
    const Rect place = centredIn(primaryArea(FormDesign::CentredOn), {frame.cx, frame.cy});
    sizeWindowAt(place.x, place.y);
}

void TForm1::sizeWindowAt(int x, int y)
{
    const SIZE frame = frameSizeAt(dpi());
    SetWindowPos(Form1, nullptr, x, y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame the system draws may differ from the one it reckons for the
    // DPI (Wine draws caption and borders at the system's DPI whatever the
    // monitor's): the client area is measured, and the window grows or
    // shrinks by what it lacks or has too much.
    const Size client = clientSizeOf(Form1);
    const int wider = scaleToDpi(FormDesign::Client.width, dpi()) - client.width;
    const int taller = scaleToDpi(FormDesign::Client.height, dpi()) - client.height;
    if (wider != 0 || taller != 0)
        SetWindowPos(Form1, nullptr, 0, 0, frame.cx + wider, frame.cy + taller,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::changeDpi(int newDpi, const RECT &suggested)
{
    // The parts still hold the old fonts, and the window the old icons: they
    // are freed only once the new ones are given out.
    std::unique_ptr<FontSet> oldFonts = std::exchange(m_fonts, std::make_unique<FontSet>(newDpi));
    std::unique_ptr<FormIcons> oldIcons =
        std::exchange(m_icons, std::make_unique<FormIcons>(GetModuleHandleW(nullptr), newDpi));
    // The suggested place, and the size this window answered
    // WM_GETDPISCALEDSIZE with, which is the suggested size too where the
    // system asks (Windows 10 1703 and later); an earlier system suggests
    // the linearly scaled size instead.
    sizeWindowAt(suggested.left, suggested.top);
    for (const std::unique_ptr<TextBox> &box : m_boxes)
        box->setDpi(newDpi);
    for (HWND panel : {Panel1, Panel2}) {
        if (TPanel *own = TPanel::FromHandle(panel))
            own->setDpi(newDpi);
    }
    applyFonts();
    m_icons->giveTo(Form1);
    layOut();
    oldFonts.reset();
    oldIcons.reset();
    RedrawWindow(Form1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TForm1::activate(bool active)
{
    HWND focus = GetFocus();
    if (!active) {
        if (focus && IsChild(Form1, focus))
            m_lastFocus = focus;
        return;
    }
    // Back to the part that had the focus, or the first in Tab order, as a
    // dialog does; the window itself takes no keys.
    if (!m_lastFocus || !IsChild(Form1, m_lastFocus))
        m_lastFocus = GetNextDlgTabItem(Form1, nullptr, FALSE);
    if (m_lastFocus && focus != m_lastFocus)
        SetFocus(m_lastFocus);
}

std::optional<Part> TForm1::partOf(HWND control) const
{
    for (std::size_t i = 0; control && i < PartCount; ++i) {
        if (this->*PartFields[i] == control)
            return static_cast<Part>(i);
    }
    return std::nullopt;
}

void TForm1::command(HWND control, int code)
{
    // The address box reports every change of its text, the one
    // setAddressText makes as well; the behaviour tells them apart.
    if (control == edtIP && code == EN_CHANGE) {
        m_behaviour.edtIPChange();
        return;
    }
    // Only the buttons: the labels' clicks come through ClickableLabel. An
    // owner-drawn button reports the second press of a double click as
    // BN_DOUBLECLICKED, not as a second BN_CLICKED.
    const std::optional<Part> part = partOf(control);
    if (!part || FormDesign::design(*part).kind != PartKind::Button)
        return;
    if (code == BN_CLICKED)
        m_behaviour.click(*part);
    else if (code == BN_DOUBLECLICKED)
        m_behaviour.doubleClick(*part);
}

LRESULT TForm1::colourPart(HDC dc, HWND control)
{
    const std::optional<Part> which = partOf(control);
    if (!which)
        return 0;
    const PartColours &colours = FormDesign::design(*which).colours;
    SetTextColor(dc, colorRef(underPointer(control) && colours.hoverText ? *colours.hoverText
                                                                         : colours.text));
    SetBkColor(dc, colorRef(colours.face));
    return reinterpret_cast<LRESULT>(m_brushes.brush(colours.face));
}

bool TForm1::underPointer(HWND control) const
{
    for (const auto &label : m_labels) {
        if (label->handle() == control)
            return label->underPointer();
    }
    for (const auto &button : m_buttonHovers) {
        if (button->handle() == control)
            return button->underPointer();
    }
    return false;
}

bool TForm1::setCursor(HWND target, int hitTest)
{
    if (hitTest != HTCLIENT)
        return false;
    for (std::size_t i = 0; i < PartCount; ++i) {
        if (this->*PartFields[i] == target && FormDesign::parts()[i].handCursor) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return true;
        }
    }
    return false;
}

void TForm1::OnMessage(std::u16string_view AMsg)
{
    m_behaviour.OnMessage(AMsg);
}

void TForm1::setAddressText(std::u16string_view text)
{
    SetWindowTextW(edtIP, toWide(text).c_str());
}

std::u16string TForm1::addressText() const
{
    return windowText(edtIP);
}

std::u16string TForm1::panelText() const
{
    return m_messagePanel->text();
}

void TForm1::appendToPanel(std::u16string_view text)
{
    m_messagePanel->appendText(text);
}

void TForm1::clearPanel()
{
    m_messagePanel->clear();
}

void TForm1::setClockText(std::u16string_view text)
{
    SetWindowTextW(LabelTime, toWide(text).c_str());
}

void TForm1::pause(std::chrono::milliseconds duration)
{
    Sleep(static_cast<DWORD>(duration.count()));
}

std::optional<std::u16string> TForm1::putOnClipboard(std::u16string_view text)
{
    return writeClipboardText(Form1, text);
}

void TForm1::openLink(std::u16string_view link)
{
    openLinkWithShell(Form1, link);
}

void TForm1::showErrorBox(std::u16string_view message)
{
    ::showErrorBox(Form1, message);
}

void TForm1::queueOnUiThread(std::function<void()> work)
{
    m_queue.post(std::move(work));
}
