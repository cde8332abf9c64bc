#include "formlayout.h"

#include "clockface.h"
#include "shopprofile.h"

#include <cstdlib>

namespace {

constexpr Margins all(int m)
{
    return {m, m, m, m};
}

using enum Part;
using enum PartKind;

// The title is a link: it brightens under the pointer, as links do; a
// button lights up.
constexpr PartColours TitleColours{
    .text = OnyxBlue::Title, .face = OnyxBlue::Window, .hoverText = OnyxBlue::TitleHover};
constexpr PartColours OnWindow{.text = OnyxBlue::Text, .face = OnyxBlue::Window};
constexpr PartColours OnPanel{.text = OnyxBlue::Text, .face = OnyxBlue::Panel};
constexpr PartColours ButtonColours{
    .text = OnyxBlue::ButtonText, .face = OnyxBlue::Button, .hoverFace = OnyxBlue::ButtonHover};
constexpr PartColours BoxColours{.text = OnyxBlue::BoxText, .face = OnyxBlue::Box};

// The parts in creation order; index = Part. One part a line.
// clang-format off
constexpr std::array<PartDesign, PartCount> Parts{{
    {.part = Label1, .name = "Label1", .kind = Label, .dock = Dock::Top, .extent = 25, .margins = {3, 5, 3, 8}, .font = FormFont::Title, .align = TextAlign::Centre, .handCursor = true, .clickable = true, .text = ShopProfile::ShopTitle, .colours = TitleColours},
    {.part = LabelTime, .name = "LabelTime", .kind = Label, .dock = Dock::Bottom, .extent = 16, .margins = all(3), .font = FormFont::Text, .align = TextAlign::Centre, .clickable = true, .text = ClockFace::InitialText, .colours = OnWindow},
    {.part = Panel1, .name = "Panel1", .kind = Panel, .dock = Dock::Bottom, .extent = 38, .margins = {2, 5, 2, 0}, .font = FormFont::Window, .align = TextAlign::Left, .text = u"", .colours = OnPanel},
    {.part = btnFlash, .name = "btnFlash", .kind = Button, .parent = Panel1, .dock = Dock::Left, .extent = 73, .margins = all(3), .font = FormFont::Window, .align = TextAlign::Centre, .handCursor = true, .clickable = true, .text = u"Flash", .colours = ButtonColours},
    {.part = Button3, .name = "Button3", .kind = Button, .parent = Panel1, .dock = Dock::Left, .extent = 73, .margins = all(3), .font = FormFont::Window, .align = TextAlign::Centre, .handCursor = true, .clickable = true, .text = u"Usb 1.9.7", .colours = ButtonColours},
    {.part = btnClear, .name = "btnClear", .kind = Button, .parent = Panel1, .dock = Dock::Fill, .extent = 0, .margins = all(3), .font = FormFont::Window, .align = TextAlign::Centre, .handCursor = true, .clickable = true, .text = u"Clean Text", .colours = ButtonColours},
    {.part = btnBank, .name = "btnBank", .kind = Button, .parent = Panel1, .dock = Dock::Left, .extent = 73, .margins = all(3), .font = FormFont::Window, .align = TextAlign::Centre, .handCursor = true, .clickable = true, .text = u"Bank", .colours = ButtonColours},
    {.part = Memo1, .name = "Memo1", .kind = MultiLineBox, .dock = Dock::Bottom, .extent = 206, .margins = all(1), .font = FormFont::Text, .align = TextAlign::Left, .text = u"", .colours = BoxColours},
    {.part = Panel2, .name = "Panel2", .kind = Panel, .dock = Dock::Top, .extent = 40, .margins = all(3), .font = FormFont::Window, .align = TextAlign::Left, .text = u"", .colours = OnPanel},
    {.part = Label2, .name = "Label2", .kind = Label, .parent = Panel2, .dock = Dock::Left, .extent = 42, .margins = {15, 12, 10, 5}, .font = FormFont::Window, .align = TextAlign::Left, .text = u"Your IP :", .colours = OnPanel},
    {.part = edtIP, .name = "edtIP", .kind = LineBox, .parent = Panel2, .dock = Dock::Fill, .extent = 0, .margins = {3, 7, 3, 7}, .font = FormFont::Address, .align = TextAlign::Centre, .text = u"", .colours = BoxColours},
    {.part = Button1, .name = "Button1", .kind = Button, .parent = Panel2, .dock = Dock::Right, .extent = 73, .margins = {3, 6, 3, 6}, .font = FormFont::Window, .align = TextAlign::Centre, .handCursor = true, .clickable = true, .text = u"Copy ip", .colours = ButtonColours},
}};
// clang-format on

// Indexed by Part.
constexpr std::array<PartSpeech, PartCount> Speech{{
    {{}, u"Opens the shop's web site"},
    {{}, u"Copies the shop's host name to the clipboard"},
    {},
    {{}, u"Shows a notice not to touch the phone while it is flashed"},
    {{}, u"Opens the USB driver download page"},
    {{}, u"Empties the message panel"},
    {{}, u"Shows the shop's payment details and copies them to the clipboard"},
    {u"Messages", {}},
    {},
    {},
    {u"Public IP address", {}},
    {{}, u"Copies the public IP address to the clipboard"},
}};

// The order in which each container docks its parts: strips at the top in
// order from the top edge down, then those at the bottom from the bottom
// edge up, then the sides, and last the part that fills what is left. This
// is the order of their places on the form, not of their creation: "Bank"
// is created after "Clean Text" yet stands left of it.
constexpr std::array<Part, 5> WindowDocking{Label1, Panel2, LabelTime, Memo1, Panel1};
constexpr std::array<Part, 4> ButtonRowDocking{btnFlash, Button3, btnBank, btnClear};
constexpr std::array<Part, 3> AddressRowDocking{Label2, Button1, edtIP};

Margins scaled(const Margins &m, int dpi)
{
    return {scaleToDpi(m.left, dpi), scaleToDpi(m.top, dpi), scaleToDpi(m.right, dpi),
            scaleToDpi(m.bottom, dpi)};
}

// Docks each part in turn into the space still free: a strip of its extent
// off one side, its margins kept clear around it; Fill takes the rest.
template<std::size_t N>
void dock(const std::array<Part, N> &order, Rect free, int dpi, FormGeometry &geometry)
{
    for (const Part part : order) {
        const PartDesign &d = FormDesign::design(part);
        const Margins m = scaled(d.margins, dpi);
        const int extent = scaleToDpi(d.extent, dpi);
        Rect place;
        switch (d.dock) {
        case Dock::Top:
            place = {free.x + m.left, free.y + m.top, free.width - m.left - m.right, extent};
            free.y += m.top + extent + m.bottom;
            free.height -= m.top + extent + m.bottom;
            break;
        case Dock::Bottom:
            place = {free.x + m.left, free.bottom() - m.bottom - extent,
                     free.width - m.left - m.right, extent};
            free.height -= m.top + extent + m.bottom;
            break;
        case Dock::Left:
            place = {free.x + m.left, free.y + m.top, extent, free.height - m.top - m.bottom};
            free.x += m.left + extent + m.right;
            free.width -= m.left + extent + m.right;
            break;
        case Dock::Right:
            place = {free.right() - m.right - extent, free.y + m.top, extent,
                     free.height - m.top - m.bottom};
            free.width -= m.left + extent + m.right;
            break;
        case Dock::Fill:
            place = {free.x + m.left, free.y + m.top, free.width - m.left - m.right,
                     free.height - m.top - m.bottom};
            break;
        }
        geometry.rects[static_cast<std::size_t>(part)] = place;
    }
}

// A panel's parts dock inside its bevel, in the panel's own coordinates.
Rect insideBevel(const Rect &panel, int dpi)
{
    const int bevel = scaleToDpi(FormDesign::PanelBevel, dpi);
    return {bevel, bevel, panel.width - 2 * bevel, panel.height - 2 * bevel};
}

} // namespace

const std::array<PartDesign, PartCount> &FormDesign::parts()
{
    return Parts;
}

const PartDesign &FormDesign::design(Part part)
{
    return Parts[static_cast<std::size_t>(part)];
}

const PartSpeech &FormDesign::speech(Part part)
{
    return Speech[static_cast<std::size_t>(part)];
}

Rect centredIn(const Rect &area, Size window)
{
    return {area.x + (area.width - window.width) / 2, area.y + (area.height - window.height) / 2,
            window.width, window.height};
}

int scaleToDpi(int designPixels, int dpi)
{
    // As MulDiv(designPixels, dpi, 96) rounds: to the nearest, halves away
    // from zero.
    const long long product = static_cast<long long>(designPixels) * dpi;
    const long long half = FormDesign::Dpi / 2;
    const long long rounded =
        product >= 0 ? (product + half) / FormDesign::Dpi : -((-product + half) / FormDesign::Dpi);
    return static_cast<int>(rounded);
}

FormGeometry layOutForm(int dpi)
{
    return layOutForm(dpi, {scaleToDpi(FormDesign::Client.width, dpi),
                            scaleToDpi(FormDesign::Client.height, dpi)});
}

FormGeometry layOutForm(int dpi, Size client)
{
    FormGeometry geometry;
    geometry.client = client;
    dock(WindowDocking, {0, 0, geometry.client.width, geometry.client.height}, dpi, geometry);
    dock(ButtonRowDocking, insideBevel(geometry[Panel1], dpi), dpi, geometry);
    dock(AddressRowDocking, insideBevel(geometry[Panel2], dpi), dpi, geometry);
    return geometry;
}
