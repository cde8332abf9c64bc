// The window itself: its frame, its parts' places, texts and fonts at the
// monitor's DPI and after a DPI change, the keyboard, the clock line, the
// lookup at creation and the ways it closes.
#include "formtesting.h"

#include "clockface.h"
#include "dpi.h"
#include "emulation.h"
#include "layoutcases.h"
#include "lookuppromises.h"
#include "loopbackserver.h"
#include "notices.h"
#include "partcases.h"
#include "regionalsettings.h"
#include "shopprofile.h"
#include "systemservices.h"
#include "widetext.h"

#include <commctrl.h>

#include <doctest/doctest.h>

#include <array>
#include <functional>
#include <set>
#include <vector>

namespace {

RECT placeInParent(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

std::string describe(const RECT &r)
{
    std::string text = "{";
    for (const LONG value : {r.left, r.top, r.right, r.bottom})
        text += std::to_string(value) + (value == r.bottom ? "}" : ", ");
    return text;
}

SIZE clientSize(HWND window)
{
    RECT rect;
    GetClientRect(window, &rect);
    return {rect.right, rect.bottom};
}

LOGFONTW fontOfWindow(HWND window)
{
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    REQUIRE(handle != nullptr);
    REQUIRE(GetObjectW(handle, sizeof(font), &font) == sizeof(font));
    return font;
}

// Every part where the layout table puts it at this DPI.
void checkPlaces(const TForm1 &form, int dpi)
{
    for (const LayoutCase &row : LayoutCases) {
        if (row.dpi != dpi)
            continue;
        CAPTURE(row.name);
        const Rect &r = row.rect;
        CHECK(describe(placeInParent(form.part(row.part)))
              == describe(RECT{r.x, r.y, r.right(), r.bottom()}));
    }
}

// Every part's font is Tahoma at its character height times the DPI's
// scale.
void checkFonts(const TForm1 &form, int dpi)
{
    for (const PartCase &row : PartCases) {
        CAPTURE(row.name);
        const LOGFONTW font = fontOfWindow(form.part(row.part));
        CHECK(font.lfHeight == -scaleToDpi(row.fontHeight, dpi));
        CHECK((font.lfWeight >= FW_BOLD) == row.bold);
        CHECK(std::wstring_view(font.lfFaceName) == L"Tahoma");
    }
}

void checkBuiltAt(const TForm1 &form, int dpi)
{
    REQUIRE(Dpi::forWindow(form.Form1) == dpi);
    CHECK(form.dpi() == dpi);
    const SIZE client = clientSize(form.Form1);
    CHECK(client.cx == scaleToDpi(FormDesign::Client.width, dpi));
    CHECK(client.cy == scaleToDpi(FormDesign::Client.height, dpi));
    checkPlaces(form, dpi);
    checkFonts(form, dpi);
    CHECK(fontOfWindow(form.Form1).lfHeight == -scaleToDpi(11, dpi));
}

// A move to a monitor of another DPI, as Windows makes it: it asks the
// window for its size there (WM_GETDPISCALEDSIZE, given the size it has
// now), scales the whole window by the ratio of the DPIs where the window
// does not answer, and suggests a rectangle of that size beside where the
// window stands (WM_DPICHANGED).
void moveToDpi(HWND window, int from, int to)
{
    RECT now;
    GetWindowRect(window, &now);
    SIZE size{now.right - now.left, now.bottom - now.top};
    if (!SendMessageW(window, 0x02E4 /* WM_GETDPISCALEDSIZE */, to,
                      reinterpret_cast<LPARAM>(&size)))
        size = {MulDiv(size.cx, to, from), MulDiv(size.cy, to, from)};
    const RECT suggested{now.left + 40, now.top + 30, now.left + 40 + size.cx,
                         now.top + 30 + size.cy};
    SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(to, to),
                 reinterpret_cast<LPARAM>(&suggested));
}

// What the window holds of the system's: every part's font and its two
// icons.
struct HeldObjects
{
    std::set<HFONT> fonts;
    std::set<HICON> icons;
};

HeldObjects heldObjects(const TForm1 &form)
{
    HeldObjects held;
    for (const PartDesign &design : FormDesign::parts())
        held.fonts.insert(
            reinterpret_cast<HFONT>(SendMessageW(form.part(design.part), WM_GETFONT, 0, 0)));
    held.fonts.insert(reinterpret_cast<HFONT>(SendMessageW(form.Form1, WM_GETFONT, 0, 0)));
    for (const WPARAM which : {ICON_SMALL, ICON_BIG})
        held.icons.insert(reinterpret_cast<HICON>(SendMessageW(form.Form1, WM_GETICON, which, 0)));
    return held;
}

// An icon's width and height.
SIZE iconSize(HICON icon)
{
    ICONINFO info{};
    REQUIRE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    const SIZE size{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return size;
}

bool iconExists(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return false;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return true;
}

// The process's GDI and USER objects, as far as the system counts them
// (Wine 8 counts none and answers 0).
std::pair<DWORD, DWORD> guiObjects()
{
    return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
}

// Sends a key to the focused part through the program's message loop, as
// the keyboard would.
void pressKey(WORD key, UINT message = WM_KEYDOWN, LPARAM flags = 0)
{
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    HWND target = GetFocus();
    REQUIRE(target != nullptr);
    PostMessageW(target, message, key, 1 | scan | flags);
    PostMessageW(target, message == WM_KEYDOWN ? WM_KEYUP : WM_SYSKEYUP, key,
                 1 | scan | flags | (LPARAM(1) << 30) | (LPARAM(1) << 31));
    pumpMessages();
}

void typeText(std::u16string_view text)
{
    HWND target = GetFocus();
    REQUIRE(target != nullptr);
    for (const char16_t c : text)
        PostMessageW(target, WM_CHAR, c, 1);
    pumpMessages();
}

} // namespace

TEST_CASE_FIXTURE(ShownForm, "built at 96 DPI with every part where the form places it")
{
    checkBuiltAt(*form, 96);
}

// Run in a Wine prefix whose screen has 144 pixels per inch.
TEST_CASE_FIXTURE(ShownForm, "built at 144 DPI with every size and font half as large again")
{
    checkBuiltAt(*form, 144);
}

TEST_CASE_FIXTURE(ShownForm, "a DPI change moves every part and gives it the new font")
{
    const int designDpi = form->dpi();
    const HFONT before = form->fontOf(Part::Label1);
    const std::u16string typed = u"typed before the change";
    SetWindowTextW(form->Memo1, toWide(typed).c_str());

    RECT suggested;
    GetWindowRect(window, &suggested);
    OffsetRect(&suggested, 40, 30);
    const RECT frame = Dpi::windowRectForClient(485, 533, GetWindowLongW(window, GWL_STYLE),
                                                GetWindowLongW(window, GWL_EXSTYLE), 144);
    suggested.right = suggested.left + frame.right;
    suggested.bottom = suggested.top + frame.bottom;
    SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));

    // At the suggested place, with the client area of the design at the
    // new DPI.
    RECT now;
    GetWindowRect(window, &now);
    CHECK(now.left == suggested.left);
    CHECK(now.top == suggested.top);
    CHECK(clientSize(window).cx == 485);
    CHECK(clientSize(window).cy == 533);
    CHECK(form->dpi() == 144);
    checkPlaces(*form, 144);
    checkFonts(*form, 144);
    // The fonts of the old DPI are freed, once no part holds them.
    CHECK(GetObjectType(before) == 0);
    CHECK(panelText(*form) == typed);

    GetWindowRect(window, &suggested);
    const RECT back = Dpi::windowRectForClient(323, 355, GetWindowLongW(window, GWL_STYLE),
                                               GetWindowLongW(window, GWL_EXSTYLE), designDpi);
    suggested.right = suggested.left + back.right;
    suggested.bottom = suggested.top + back.bottom;
    SendMessageW(window, 0x02E0, MAKEWPARAM(designDpi, designDpi),
                 reinterpret_cast<LPARAM>(&suggested));
    checkPlaces(*form, 96);
    checkFonts(*form, 96);
}

// A laptop's screen at 150 % and a monitor at 100 %, and one at 125 %: the
// window moved through them and back keeps its client area exact and every
// part in its place each time, and leaves nothing of the system's behind.
TEST_CASE_FIXTURE(ShownForm, "moves between monitors of 96 144 and 120 DPI keep every size exact")
{
    REQUIRE(form->dpi() == 96);
    const std::pair<DWORD, DWORD> objectsBefore = guiObjects();
    int from = 96;
    for (const int dpi : {144, 120, 96, 144, 96}) {
        CAPTURE(from);
        CAPTURE(dpi);
        const HeldObjects before = heldObjects(*form);
        // Asked for its size at the new DPI, the window answers with the
        // frame that the system reckons around the design's client area
        // there, not the linear scaling of its whole size.
        RECT now;
        GetWindowRect(window, &now);
        SIZE asked{now.right - now.left, now.bottom - now.top};
        CHECK(SendMessageW(window, 0x02E4 /* WM_GETDPISCALEDSIZE */, dpi,
                           reinterpret_cast<LPARAM>(&asked))
              == TRUE);
        const RECT frame = Dpi::windowRectForClient(
            scaleToDpi(FormDesign::Client.width, dpi), scaleToDpi(FormDesign::Client.height, dpi),
            GetWindowLongW(window, GWL_STYLE), GetWindowLongW(window, GWL_EXSTYLE), dpi);
        CHECK(asked.cx == frame.right);
        CHECK(asked.cy == frame.bottom);

        moveToDpi(window, from, dpi);
        from = dpi;

        CHECK(form->dpi() == dpi);
        const SIZE client = clientSize(window);
        CHECK(client.cx == scaleToDpi(FormDesign::Client.width, dpi));
        CHECK(client.cy == scaleToDpi(FormDesign::Client.height, dpi));
        checkPlaces(*form, dpi);
        checkFonts(*form, dpi);
        // The icons drawn at the sizes of this DPI.
        const HeldObjects after = heldObjects(*form);
        const auto small = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
        const auto big = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        REQUIRE(small != nullptr);
        REQUIRE(big != nullptr);
        CHECK(iconSize(small).cx == scaleToDpi(16, dpi));
        CHECK(iconSize(big).cx == scaleToDpi(32, dpi));
        // What the window held at the old DPI and holds no more is freed.
        for (HFONT font : before.fonts) {
            if (!after.fonts.contains(font))
                CHECK(GetObjectType(font) == 0);
        }
        for (HICON icon : before.icons) {
            if (!after.icons.contains(icon))
                CHECK(!iconExists(icon));
        }
    }
    CHECK(guiObjects() == objectsBefore);
}

// A monitor too small for the window at its DPI: the system holds the
// window to the screen, and the parts are docked in the client area that is
// left, the clock line on its bottom edge rather than cut off below it.
TEST_CASE_FIXTURE(ShownForm,
                  "a window taller than its screen keeps its clock line on the bottom edge")
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    REQUIRE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor));
    // A whole multiple of 96 DPI at which the client area alone is taller
    // than the screen.
    const int screenHeight = monitor.rcMonitor.bottom - monitor.rcMonitor.top;
    const int dpi = 96 * (screenHeight / FormDesign::Client.height + 1);
    CAPTURE(dpi);
    moveToDpi(window, 96, dpi);
    REQUIRE(form->dpi() == dpi);
    const SIZE client = clientSize(window);
    REQUIRE(client.cy < scaleToDpi(FormDesign::Client.height, dpi));

    const int margin = scaleToDpi(3, dpi);
    const RECT clock = placeInParent(form->LabelTime);
    CHECK(clock.bottom == client.cy - margin);
    CHECK(clock.right == client.cx - margin);
    // The rest as the layout docks them in that client area.
    const FormGeometry geometry = layOutForm(dpi, {client.cx, client.cy});
    for (const PartDesign &design : FormDesign::parts()) {
        CAPTURE(design.name);
        const Rect &r = geometry[design.part];
        CHECK(describe(placeInParent(form->part(design.part)))
              == describe(RECT{r.x, r.y, r.right(), r.bottom()}));
    }
}

TEST_CASE_FIXTURE(ShownForm, "a fixed-size window on top with its caption icon and taskbar button")
{
    CHECK(textOf(window) == ShopProfile::Caption);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    CHECK((style & WS_CAPTION) == WS_CAPTION);
    CHECK((style & WS_SYSMENU) != 0);
    CHECK((style & WS_MINIMIZEBOX) != 0);
    CHECK((style & WS_MAXIMIZEBOX) == 0);
    CHECK((style & WS_THICKFRAME) == 0);
    CHECK((exStyle & WS_EX_TOPMOST) != 0);
    // Its own taskbar button: no owner, and not a tool window.
    CHECK((exStyle & WS_EX_APPWINDOW) != 0);
    CHECK((exStyle & WS_EX_TOOLWINDOW) == 0);
    CHECK(GetWindow(window, GW_OWNER) == nullptr);
    CHECK(GetClassLongPtrW(window, GCLP_HICON) != 0);
    CHECK(GetClassLongPtrW(window, GCLP_HICONSM) != 0);

    // Centred on the primary monitor's work area, as the form says.
    static_assert(FormDesign::CentredOn == ScreenArea::WorkArea);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    REQUIRE(GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
    RECT rect;
    GetWindowRect(window, &rect);
    const RECT &work = monitor.rcWork;
    const Rect centred =
        centredIn({work.left, work.top, work.right - work.left, work.bottom - work.top},
                  {rect.right - rect.left, rect.bottom - rect.top});
    // The window is placed for the frame it reckons, then grown or shrunk
    // by what the frame the system draws differs: a pixel either way.
    CHECK(std::abs(rect.left - centred.x) <= 1);
    CHECK(std::abs(rect.top - centred.y) <= 1);

    // Minimising and restoring change nothing.
    const SIZE client = clientSize(window);
    ShowWindow(window, SW_MINIMIZE);
    pumpMessages();
    ShowWindow(window, SW_RESTORE);
    pumpMessages();
    CHECK(clientSize(window).cx == client.cx);
    CHECK(clientSize(window).cy == client.cy);
    CHECK(textOf(form->edtIP) == ServedAddress);
}

// The window class of each kind of part.
std::wstring_view classOf(PartKind kind)
{
    switch (kind) {
    case PartKind::Label: return L"Static";
    case PartKind::Panel: return TForm1::PanelClassName;
    case PartKind::Button: return L"Button";
    case PartKind::MultiLineBox:
    case PartKind::LineBox: return L"Edit";
    }
    return {};
}

HCURSOR systemCursor(PartCursor cursor)
{
    switch (cursor) {
    case PartCursor::Arrow: return LoadCursorW(nullptr, IDC_ARROW);
    case PartCursor::Hand: return LoadCursorW(nullptr, IDC_HAND);
    case PartCursor::IBeam: return LoadCursorW(nullptr, IDC_IBEAM);
    }
    return nullptr;
}

TEST_CASE_FIXTURE(ShownForm, "the parts' texts kinds and cursors")
{
    for (const PartCase &row : PartCases) {
        CAPTURE(row.name);
        HWND control = form->part(row.part);
        wchar_t name[32] = {};
        GetClassNameW(control, name, 32);
        CHECK(std::wstring_view(name) == classOf(row.kind));
        switch (row.source) {
        case PartText::Fixed: CHECK(textOf(control) == row.text); break;
        case PartText::Clock: break; // the clock may have ticked
        case PartText::Lookup: CHECK(textOf(control) == ServedAddress); break;
        }
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        CHECK(((style & WS_TABSTOP) != 0) == row.tabStop);
        if (row.kind == PartKind::Label)
            CHECK(((style & SS_TYPEMASK) == SS_CENTER) == row.centred);
        if (row.kind == PartKind::LineBox || row.kind == PartKind::MultiLineBox) {
            CHECK(((style & ES_CENTER) != 0) == row.centred);
            CHECK(((style & ES_MULTILINE) != 0) == (row.kind == PartKind::MultiLineBox));
        }

        // The cursor the window sets over the part, from another one.
        SetCursor(LoadCursorW(nullptr, IDC_CROSS));
        SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        CHECK(GetCursor() == systemCursor(row.cursor));
    }
    // The two labels that take clicks report them.
    CHECK((GetWindowLongPtrW(form->Label1, GWL_STYLE) & SS_NOTIFY) != 0);
    CHECK((GetWindowLongPtrW(form->LabelTime, GWL_STYLE) & SS_NOTIFY) != 0);
    // The message panel wraps and shows no scroll bars.
    const LONG_PTR memo = GetWindowLongPtrW(form->Memo1, GWL_STYLE);
    CHECK((memo & ES_MULTILINE) != 0);
    CHECK((memo & ES_AUTOHSCROLL) == 0);
    CHECK((memo & (WS_HSCROLL | WS_VSCROLL)) == 0);
    // Both boxes take typing; the panels are containers Tab walks into.
    CHECK((memo & ES_READONLY) == 0);
    CHECK((GetWindowLongPtrW(form->edtIP, GWL_STYLE) & ES_READONLY) == 0);
    CHECK((GetWindowLongPtrW(form->Panel1, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0);
    CHECK((GetWindowLongPtrW(form->Panel2, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0);
    // The boxes' frames lie outside their text areas, one pixel wide.
    for (HWND box : {form->Memo1, form->edtIP}) {
        RECT outer;
        RECT inner;
        GetWindowRect(box, &outer);
        GetClientRect(box, &inner);
        CHECK(inner.right == outer.right - outer.left - 2);
        CHECK(inner.bottom == outer.bottom - outer.top - 2);
    }
    // The address box takes any length.
    CHECK(SendMessageW(form->edtIP, EM_GETLIMITTEXT, 0, 0) >= 0x7FFFFFFE);
}

namespace {

// The text colour and face a label or box is drawn in: what its parent
// answers the control's colour message with, on a DC of the test's own.
struct DrawnColours
{
    COLORREF text;
    COLORREF face;
};

DrawnColours drawnColours(HWND control, UINT message)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(GetParent(control), message, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control));
    const DrawnColours drawn{GetTextColor(dc), GetBkColor(dc)};
    DeleteDC(dc);
    return drawn;
}

COLORREF colourOf(Rgb rgb)
{
    return RGB(rgb.r, rgb.g, rgb.b);
}

} // namespace

TEST_CASE_FIXTURE(
    ShownForm,
    "labels and boxes are drawn in their colours and the title under the pointer in its own")
{
    for (const PartDesign &design : FormDesign::parts()) {
        const bool label = design.kind == PartKind::Label;
        if (!label && design.kind != PartKind::LineBox && design.kind != PartKind::MultiLineBox)
            continue;
        CAPTURE(design.name);
        const HWND control = form->part(design.part);
        const UINT message = label ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        const PartColours &colours = design.colours;
        DrawnColours drawn = drawnColours(control, message);
        CHECK(drawn.text == colourOf(colours.text));
        CHECK(drawn.face == colourOf(colours.face));

        // The pointer comes over the part and leaves it again; only a part
        // with a colour for that changes.
        SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        drawn = drawnColours(control, message);
        CHECK(drawn.text == colourOf(colours.hoverText.value_or(colours.text)));
        CHECK(drawn.face == colourOf(colours.face));
        SendMessageW(control, WM_MOUSELEAVE, 0, 0);
        CHECK(drawnColours(control, message).text == colourOf(colours.text));
    }
    CHECK(FormDesign::design(Part::Label1).colours.hoverText.has_value());
}

namespace {

// A button as the form draws it, on a bitmap of the test's own: the colour
// of its face (a point inside its frame, clear of its text) and of its
// frame.
struct DrawnButton
{
    COLORREF face;
    COLORREF frame;
};

DrawnButton drawnButton(HWND button, UINT state)
{
    RECT rect;
    GetClientRect(button, &rect);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = rect.right;
    format.bmiHeader.biHeight = -rect.bottom;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    REQUIRE(bitmap != nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = button;
    item.hDC = dc;
    item.rcItem = rect;
    SendMessageW(GetParent(button), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    const DrawnButton drawn{GetPixel(dc, 2, 2), GetPixel(dc, 0, 0)};
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return drawn;
}

} // namespace

TEST_CASE_FIXTURE(ShownForm,
                  "buttons light up under the pointer and take the pressed colours while held")
{
    for (const PartDesign &design : FormDesign::parts()) {
        if (design.kind != PartKind::Button)
            continue;
        CAPTURE(design.name);
        const HWND button = form->part(design.part);
        const PartColours &colours = design.colours;
        REQUIRE(colours.hoverFace.has_value());
        DrawnButton drawn = drawnButton(button, 0);
        CHECK(drawn.face == colourOf(colours.face));
        CHECK(drawn.frame == colourOf(OnyxBlue::ButtonBorder));

        SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        drawn = drawnButton(button, 0);
        CHECK(drawn.face == colourOf(*colours.hoverFace));
        CHECK(drawn.frame == colourOf(OnyxBlue::Focus));
        // Held down under the pointer, it shows as pressed.
        drawn = drawnButton(button, ODS_SELECTED);
        CHECK(drawn.face == colourOf(OnyxBlue::ButtonPressed));
        CHECK(drawn.frame == colourOf(OnyxBlue::ButtonPressedBorder));

        SendMessageW(button, WM_MOUSELEAVE, 0, 0);
        drawn = drawnButton(button, 0);
        CHECK(drawn.face == colourOf(colours.face));
        CHECK(drawn.frame == colourOf(OnyxBlue::ButtonBorder));
        // The keyboard's focus frames it in the accent.
        CHECK(drawnButton(button, ODS_FOCUS).frame == colourOf(OnyxBlue::Focus));
    }
}

TEST_CASE_FIXTURE(ShownForm, "Tab visits the parts in order and wraps to the first")
{
    REQUIRE(GetFocus() == form->btnFlash);
    std::vector<HWND> expected;
    for (const Part part : TabVisits)
        expected.push_back(form->part(part));
    // The form's description agrees, from its first part to its last.
    REQUIRE(std::size(TabVisits) == FormDesign::TabOrder.size());
    for (std::size_t i = 0; i + 1 < std::size(TabVisits); ++i)
        CHECK(TabVisits[i] == FormDesign::TabOrder[i + 1]);

    std::vector<HWND> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        pressKey(VK_TAB);
        visited.push_back(GetFocus());
    }
    CHECK(visited == expected);

    // Backwards from the first part to the last.
    CHECK(GetNextDlgTabItem(window, form->btnFlash, TRUE) == form->Button1);
}

TEST_CASE_FIXTURE(ShownForm, "typing Enter and Tab in the message panel and the address box")
{
    SetFocus(form->Memo1);
    typeText(u"A");
    pressKey(VK_RETURN);
    CHECK(GetFocus() == form->Memo1);
    typeText(u"\rB");
    // The key's own character makes the new line; only one comes per Enter.
    CHECK(panelText(*form) == u"A\r\n\r\nB");
    pressKey(VK_TAB);
    CHECK(GetFocus() == form->edtIP);
    CHECK(panelText(*form) == u"A\r\n\r\nB");

    SetWindowTextW(form->edtIP, L"");
    typeText(u"198.51.100.23");
    CHECK(textOf(form->edtIP) == u"198.51.100.23");
}

TEST_CASE_FIXTURE(ShownForm, "Esc leaves the window open whatever has the focus")
{
    // Esc on each part in turn.
    SetWindowTextW(form->Memo1, L"kept");
    for (const Part part : FormDesign::TabOrder) {
        CAPTURE(FormDesign::design(part).name);
        SetFocus(form->part(part));
        pressKey(VK_ESCAPE);
        REQUIRE(IsWindow(window));
        CHECK(!takeQuit().has_value());
    }
    CHECK(panelText(*form) == u"kept");

    // Typing into the panel, selecting and copying it, clicking into it
    // again, then Esc, Tab, Esc: a multi-line edit that IsDialogMessage has
    // asked for its keys takes Esc as a dialog's cancel and asks its parent
    // to close.
    SetWindowTextW(form->Memo1, L"");
    mouseMessage(form->Memo1, WM_LBUTTONDOWN);
    mouseMessage(form->Memo1, WM_LBUTTONUP);
    REQUIRE(GetFocus() == form->Memo1);
    typeText(u"abc");
    SendMessageW(form->Memo1, EM_SETSEL, 0, -1);
    SendMessageW(form->Memo1, WM_COPY, 0, 0);
    mouseMessage(form->Memo1, WM_LBUTTONDOWN);
    mouseMessage(form->Memo1, WM_LBUTTONUP);
    for (const WORD key : {VK_ESCAPE, VK_TAB, VK_ESCAPE}) {
        pressKey(key);
        pumpFor(100ms);
        REQUIRE(IsWindow(window));
        CHECK(!takeQuit().has_value());
    }
    CHECK(panelText(*form) == u"abc");
}

TEST_CASE_FIXTURE(ShownForm, "Enter and Space press the focused button")
{
    for (const PressKeyCase &key : PressKeys) {
        for (const PressedButtonCase &row : PressedButtons) {
            CAPTURE(key.name);
            CAPTURE(row.name);
            SetWindowTextW(form->Memo1, L"typed");
            const std::u16string held = u"held before the key";
            setClipboardText(held);
            SetFocus(form->part(row.button));
            switch (key.key) {
            case PressKey::Return: pressKey(VK_RETURN); break;
            case PressKey::KeypadEnter:
                pressKey(VK_RETURN, WM_KEYDOWN, LPARAM(KF_EXTENDED) << 16);
                break;
            case PressKey::Space: pressKey(VK_SPACE); break;
            }
            switch (row.panel) {
            case PanelAfter::Emptied: CHECK(panelText(*form).empty()); break;
            case PanelAfter::FlashNotice:
                CHECK(panelText(*form) == joinedLines(FlashNotice()));
                break;
            case PanelAfter::Kept: CHECK(panelText(*form) == u"typed"); break;
            }
            CHECK(clipboardText() == (row.copiesAddress ? std::u16string(ServedAddress) : held));
            CHECK(GetFocus() == form->part(row.button));
        }
    }
}

TEST_CASE_FIXTURE(ShownForm, "Tab into the message panel leaves its text unselected")
{
    clickPart(*form, Part::btnFlash);
    const std::u16string notice = panelText(*form);
    SetFocus(form->btnBank);
    pressKey(VK_TAB);
    REQUIRE(GetFocus() == form->Memo1);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(form->Memo1, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    CHECK(start == end);
    // The next key adds to the notice instead of replacing it.
    typeText(u"x");
    CHECK(panelText(*form).size() == notice.size() + 1);
}

TEST_CASE("the clock line reads time until the first tick then the date and time")
{
    const LoopbackServer service(
        ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})"));
    const BuiltForm made(service.url());
    // Creation, the lookup included, is over; no message has been handled.
    CHECK(textOf(made.form->LabelTime) == u"time");
    ShowWindow(made.window, SW_SHOW);

    // What the line should read: the user's format, now.
    const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
    const auto expectedNow = [&] {
        ClockFace clock(*regional);
        clock.update(ClockFace::now());
        return clock.text();
    };

    const auto shown = std::chrono::steady_clock::now();
    REQUIRE(pumpUntil([&] { return textOf(made.form->LabelTime) != u"time"; }, generousBound(3s)));
    // The first tick comes 100 ms after the loop starts.
    CHECK(std::chrono::steady_clock::now() - shown < generousBound(2s));
    const std::u16string first = textOf(made.form->LabelTime);
    const std::u16string afterwards = expectedNow();
    CHECK((first == afterwards
           || pumpUntil([&] { return textOf(made.form->LabelTime) == afterwards; })));

    // Ten ticks a second, but the text is set only when the second changes:
    // every text set differs from the one before, and there are no more
    // of them than seconds began while the loop ran.
    struct Settings
    {
        std::vector<std::u16string> texts;
        static LRESULT CALLBACK proc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR self)
        {
            if (message == WM_SETTEXT && lParam)
                reinterpret_cast<Settings *>(self)->texts.push_back(
                    fromWide(reinterpret_cast<const wchar_t *>(lParam)));
            return DefSubclassProc(label, message, wParam, lParam);
        }
    } settings;
    REQUIRE(SetWindowSubclass(made.form->LabelTime, &Settings::proc, 1,
                              reinterpret_cast<DWORD_PTR>(&settings)));
    const std::u16string shownBefore = textOf(made.form->LabelTime);
    const auto watched = std::chrono::steady_clock::now();
    pumpFor(2500ms);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - watched).count();
    RemoveWindowSubclass(made.form->LabelTime, &Settings::proc, 1);

    CAPTURE(seconds);
    CHECK(!settings.texts.empty());
    CHECK(settings.texts.size() <= static_cast<std::size_t>(seconds) + 1);
    std::u16string before = shownBefore;
    for (const std::u16string &text : settings.texts) {
        CHECK(text != before);
        before = text;
    }
}

TEST_CASE("the lookup's text is in the address box before the window is first shown")
{
    for (const AddressBoxCase &row : addressBoxCases()) {
        CAPTURE(row.name);
        const LoopbackServer service(
            ScriptedReply::response(row.status, row.contentType, row.body));
        const BuiltForm made(service.url());
        CHECK(!IsWindowVisible(made.window));
        CHECK(textOf(made.form->edtIP) == row.expected);
        CHECK(service.requests().size() == 1);
    }
}

TEST_CASE("a failed lookup still builds the window with an empty address box")
{
    SUBCASE("nothing listens")
    {
        const BuiltForm made(refusedServiceUrl());
        CHECK(textOf(made.form->edtIP).empty());
        CHECK(textOf(made.form->Label1) == ShopProfile::ShopTitle);
    }
    SUBCASE("the service never answers")
    {
        const LoopbackServer service(ScriptedReply::silence());
        const auto start = std::chrono::steady_clock::now();
        const BuiltForm made(service.url());
        const auto took = std::chrono::steady_clock::now() - start;
        CHECK(textOf(made.form->edtIP).empty());
        // Bounded by the lookup's own limit, not by the service (which
        // never answers): under emulation, on a busy machine, building the
        // window took 14 s beside the limit's 5.
        CHECK(took >= Promised::Exchange * 9 / 10);
        CHECK(took < generousBound(Promised::Exchange * 2));
    }
}

// A PC started before its network is up: the start's lookup found no
// address, and the window's timer has it asked again 2 s later.
TEST_CASE("a failed lookup at start is asked again in the background")
{
    const LoopbackServer service(std::vector<ScriptedReply>{
        ScriptedReply::response(404, "text/plain", "not yet"),
        ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})")});
    const BuiltForm made(service.url());
    CHECK(textOf(made.form->edtIP).empty());
    SUBCASE("the address comes into the box")
    {
        CHECK(pumpUntil([&made] { return textOf(made.form->edtIP) == ServedAddress; }, 10s));
        CHECK(service.requests().size() == 2);
    }
    SUBCASE("text typed into the box first stays, and nothing more is asked")
    {
        ShowWindow(made.window, SW_SHOW);
        SetForegroundWindow(made.window);
        SetFocus(made.form->edtIP);
        REQUIRE(GetFocus() == made.form->edtIP);
        typeText(u"typed by hand");
        pumpFor(4s);
        CHECK(textOf(made.form->edtIP) == u"typed by hand");
        CHECK(service.requests().size() == 1);
    }
}

TEST_CASE("closing the window during an ask ends it at once")
{
    // Not ready at start, then silent: the ask made 2 s later waits for an
    // answer that does not come.
    const LoopbackServer service(std::vector<ScriptedReply>{
        ScriptedReply::response(404, "text/plain", "not yet"), ScriptedReply::silence()});
    const BuiltForm made(service.url());
    REQUIRE(pumpUntil([&service] { return service.requests().size() == 2; }, 10s));

    const auto start = std::chrono::steady_clock::now();
    DestroyWindow(made.window);
    const auto took = std::chrono::steady_clock::now() - start;
    // Far from the exchange's limit, which the window does not wait out:
    // under emulation, where closing a window on a busy machine took just
    // over half the connect limit, within that limit, still far from the
    // exchange's.
    CHECK(took < (underEmulation() ? Promised::Connect : Promised::Connect / 2));
}

TEST_CASE("closing by the close box the system menu or Alt+F4 ends the loop")
{
    enum class How { SysCommand, CloseMessage, AltF4 };
    for (const How how : {How::SysCommand, How::CloseMessage, How::AltF4}) {
        CAPTURE(static_cast<int>(how));
        ShownForm shown;
        switch (how) {
        case How::SysCommand:
            // What the close box and the system menu's Close send.
            PostMessageW(shown.window, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case How::CloseMessage: PostMessageW(shown.window, WM_CLOSE, 0, 0); break;
        case How::AltF4: pressKey(VK_F4, WM_SYSKEYDOWN, LPARAM(KF_ALTDOWN) << 16); break;
        }
        CHECK(pumpUntil([&] { return !IsWindow(shown.window); }, generousBound(2s)));
        pumpMessages();
        CHECK(takeQuit() == std::optional<WPARAM>(0));
    }
}
