#pragma once

#include "palette.h"

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

// The window's parts, their design and their places: one description that
// both windows build from, so that they look and tab the same.
//
// Sizes are in pixels at 96 DPI. At another DPI every design size, margin
// and font height is scaled first (rounded as MulDiv rounds) and the parts
// are then docked, as a form designer's docking does.

// The window's visible parts, in creation order. (The clock timer is the
// thirteenth part and is not laid out.)
enum class Part : std::size_t {
    Label1,
    LabelTime,
    Panel1,
    btnFlash,
    Button3,
    btnClear,
    btnBank,
    Memo1,
    Panel2,
    Label2,
    edtIP,
    Button1,
};
inline constexpr std::size_t PartCount = 12;

enum class PartKind { Label, Panel, Button, MultiLineBox, LineBox };
enum class Dock { Top, Bottom, Left, Right, Fill };
enum class TextAlign { Left, Centre };

struct Margins
{
    int left = 3, top = 3, right = 3, bottom = 3;
    friend bool operator==(const Margins &, const Margins &) = default;
};

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

struct Size
{
    int width = 0, height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

// A font of the window: Tahoma, with a character height in pixels at 96 DPI.
struct FontDesign
{
    int height = 11;
    bool bold = false;
    friend bool operator==(const FontDesign &, const FontDesign &) = default;
};

inline constexpr std::u16string_view FontFace = u"Tahoma";

// The form's fonts by what they are for; a part names one of these, so no
// part can ask for a size the window does not make.
enum class FormFont : std::size_t {
    Window,  // the window's own, the buttons' and the address row's label
    Text,    // the clock line and the message panel
    Address, // the address box
    Title,   // the shop's title, bold
};
inline constexpr std::size_t FormFontCount = 4;

// What a screen area a window is centred on: the whole screen, or its work
// area, the part that the taskbar and docked bars leave free.
enum class ScreenArea { Whole, WorkArea };

// The colours of core/palette.h a part is painted in: its text, its face
// behind the text (a label's is that of what it sits on), and, for a part
// that answers the pointer, its text (a link) or its face (a button, then
// framed in the focus colour) while the pointer is over it and no button
// is held down on it.
struct PartColours
{
    Rgb text;
    Rgb face;
    std::optional<Rgb> hoverText;
    std::optional<Rgb> hoverFace;
    friend constexpr bool operator==(const PartColours &, const PartColours &) = default;
};

struct PartDesign
{
    Part part;
    std::string_view name; // the part's name on the form
    PartKind kind;
    // The panel the part is docked in; none for a part of the window itself.
    std::optional<Part> parent;
    Dock dock;
    int extent; // height for Top/Bottom, width for Left/Right
    Margins margins;
    FormFont font;
    TextAlign align;
    bool handCursor = false;
    // A click on the part runs one of the form's handlers.
    bool clickable = false;
    // The text the part shows when it is made: the shop's name for the
    // title, "time" for the clock line until its first tick; none for the
    // panels and the boxes, whose text comes from the program.
    std::u16string_view text;
    PartColours colours;
};

// What a screen reader says of a part besides what it shows: a name for a
// part that shows no text of its own to be named by (the boxes), and, where
// a click does something the part's text does not tell, what it does.
// Empty where there is nothing to add.
struct PartSpeech
{
    std::u16string_view name;
    std::u16string_view description;
};

namespace FormDesign {

inline constexpr int Dpi = 96;
// The clock timer's interval: the clock line reads the time ten times a
// second.
inline constexpr int Timer1Interval = 100;
inline constexpr Size Client{323, 355};
// The panels' raised bevel; their parts dock inside it.
inline constexpr int PanelBevel = 1;

// Each font, Tahoma at a character height: indexed by FormFont.
inline constexpr std::array<FontDesign, FormFontCount> Fonts{{
    {11, false},
    {13, false},
    {15, false},
    {21, true},
}};
constexpr const FontDesign &font(FormFont which)
{
    return Fonts[static_cast<std::size_t>(which)];
}

// Where the window is made: centred on the primary screen's work area, so
// that a taskbar cannot cover any of it.
inline constexpr ScreenArea CentredOn = ScreenArea::WorkArea;

// The longest text a box takes, typed or set: none. The lookup's text goes
// into the address box whole, however long, and typing into the message
// panel is not cut off. (Qt's line edit would stop at 32767 characters.)
inline constexpr int BoxTextLimit = std::numeric_limits<int>::max();

// The message panel: its lines wrap at its width, it shows no scroll bar
// (typing past the last visible line scrolls it), Enter starts a new line,
// and Tab leaves it for the next part as it leaves every part.
struct MessagePanelDesign
{
    bool wraps = true;
    bool scrollBars = false;
    bool tabLeaves = true;
};
inline constexpr MessagePanelDesign MessagePanel{};
// The text boxes' frame, outside their text area.
inline constexpr int BoxFrame = 1;
// The window's own font.
inline constexpr FormFont WindowFont = FormFont::Window;

// The parts in creation order (index = Part).
const std::array<PartDesign, PartCount> &parts();

const PartDesign &design(Part part);

const PartSpeech &speech(Part part);

// The order in which Tab visits the parts; Tab from the last wraps to the
// first. Labels and panels take no focus.
inline constexpr std::array<Part, 7> TabOrder{Part::btnFlash, Part::Button3, Part::btnClear,
                                              Part::btnBank,  Part::Memo1,   Part::edtIP,
                                              Part::Button1};

} // namespace FormDesign

// A window of `window`'s size centred in `area`: its place. Where the room
// left (or, for a window larger than the area, the overhang) is odd, the odd
// pixel is on the right and at the bottom.
Rect centredIn(const Rect &area, Size window);

// A design size at `dpi`, rounded to the nearest pixel (half away from zero).
int scaleToDpi(int designPixels, int dpi);

// Every part's place at `dpi`, relative to its parent (the window's client
// area, or its row's panel for the buttons, the label and the boxes of the
// rows), indexed by Part; and the client area's size.
struct FormGeometry
{
    Size client;
    std::array<Rect, PartCount> rects;
    const Rect &operator[](Part part) const { return rects[static_cast<std::size_t>(part)]; }
};

FormGeometry layOutForm(int dpi);

// The same in a client area of `client`'s size, the window's real one,
// which may differ from the design's at `dpi` by a pixel or more: the parts
// are docked to its edges.
FormGeometry layOutForm(int dpi, Size client);
