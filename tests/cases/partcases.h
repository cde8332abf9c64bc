#pragma once

#include "formlayout.h"
#include "shopprofile.h"

#include <string>
#include <string_view>
#include <vector>

// What each part of the window shows and how it takes the mouse and the
// keyboard, written out here rather than read from the form's description
// (core/formlayout.h), so that a slip there shows: one table for both
// windows' tests.

enum class PartCursor { Arrow, Hand, IBeam };

// Where a part's text comes from when the window is first shown.
enum class PartText {
    Fixed,  // the row's text
    Clock,  // the row's text, until the clock's first tick
    Lookup, // whatever the address lookup gave
};

struct PartCase
{
    std::string_view name;
    Part part;
    PartKind kind;
    std::u16string_view text;
    PartText source;
    int fontHeight; // character height in pixels at 96 DPI
    bool bold;
    PartCursor cursor;
    bool centred; // its text centred; a button's always is
    bool tabStop;
};

inline constexpr PartCase PartCases[] = {
    {"title", Part::Label1, PartKind::Label, ShopProfile::ShopTitle, PartText::Fixed, 21, true,
     PartCursor::Hand, true, false},
    // Clicked, it copies; but it is no link, and keeps the arrow.
    {"clock line", Part::LabelTime, PartKind::Label, u"time", PartText::Clock, 13, false,
     PartCursor::Arrow, true, false},
    {"button row", Part::Panel1, PartKind::Panel, u"", PartText::Fixed, 11, false,
     PartCursor::Arrow, false, false},
    {"Flash", Part::btnFlash, PartKind::Button, u"Flash", PartText::Fixed, 11, false,
     PartCursor::Hand, true, true},
    {"Usb 1.9.7", Part::Button3, PartKind::Button, u"Usb 1.9.7", PartText::Fixed, 11, false,
     PartCursor::Hand, true, true},
    {"Clean Text", Part::btnClear, PartKind::Button, u"Clean Text", PartText::Fixed, 11, false,
     PartCursor::Hand, true, true},
    {"Bank", Part::btnBank, PartKind::Button, u"Bank", PartText::Fixed, 11, false, PartCursor::Hand,
     true, true},
    {"message panel", Part::Memo1, PartKind::MultiLineBox, u"", PartText::Fixed, 13, false,
     PartCursor::IBeam, false, true},
    {"address row", Part::Panel2, PartKind::Panel, u"", PartText::Fixed, 11, false,
     PartCursor::Arrow, false, false},
    {"Your IP label", Part::Label2, PartKind::Label, u"Your IP :", PartText::Fixed, 11, false,
     PartCursor::Arrow, false, false},
    {"address box", Part::edtIP, PartKind::LineBox, u"", PartText::Lookup, 15, false,
     PartCursor::IBeam, true, true},
    {"Copy ip", Part::Button1, PartKind::Button, u"Copy ip", PartText::Fixed, 11, false,
     PartCursor::Hand, true, true},
};

// The parts Tab visits in turn from the first, "Flash", back to it at the
// end.
inline constexpr Part TabVisits[] = {Part::Button3, Part::btnClear, Part::btnBank, Part::Memo1,
                                     Part::edtIP,   Part::Button1,  Part::btnFlash};

// The keys that press the focused button.
enum class PressKey { Return, KeypadEnter, Space };

struct PressKeyCase
{
    std::string_view name;
    PressKey key;
};

inline constexpr PressKeyCase PressKeys[] = {
    {"Return", PressKey::Return},
    {"keypad Enter", PressKey::KeypadEnter},
    {"Space", PressKey::Space},
};

// What a press of a button leaves, from a panel reading "typed", an address
// box holding an address and a clipboard holding something else.
enum class PanelAfter { Emptied, FlashNotice, Kept };

struct PressedButtonCase
{
    std::string_view name;
    Part button;
    PanelAfter panel;
    bool copiesAddress; // else the clipboard keeps what it held
};

inline constexpr PressedButtonCase PressedButtons[] = {
    {"Clean Text", Part::btnClear, PanelAfter::Emptied, false},
    {"Flash", Part::btnFlash, PanelAfter::FlashNotice, false},
    {"Copy ip", Part::Button1, PanelAfter::Kept, true},
};

// What the address box holds once the window is made, for each answer of
// the service its lookup asks: the lookup's text, whole, before the window
// is first shown.
struct AddressBoxCase
{
    std::string name;
    int status;
    std::string contentType;
    std::string body;
    std::u16string expected;
};

inline std::vector<AddressBoxCase> addressBoxCases()
{
    const std::string longBody(40'000, 'x');
    return {
        {"an address", 200, "application/json; charset=utf-8",
         "{\"ip\":\"203.0.113.7\",\"city\":\"H\xc3\xa0 N\xe1\xbb\x99i\"}", u"203.0.113.7"},
        {"a body that is not JSON, as it came", 200, "text/plain", "203.0.113.7\n",
         u"203.0.113.7\n"},
        {"a body that is no address, whole", 200, "text/plain", "no address here",
         u"no address here"},
        // Beyond a box's default limit of 32,767 characters (an edit control's
        // and a line edit's alike).
        {"a long body, whole", 200, "text/plain", longBody,
         std::u16string(longBody.begin(), longBody.end())},
        {"not found leaves the box empty", 404, "application/json", R"({"ip":"1.2.3.4"})", u""},
        {"a failed answer leaves the box empty", 503, "application/json", R"({"ip":"203.0.113.7"})",
         u""},
    };
}
