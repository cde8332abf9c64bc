#pragma once

#include "formlayout.h"

#include <string_view>

// Where every part of the window sits, relative to its parent (the client
// area, or its row's panel), at 96, 120 and 144 DPI: one table for the
// layout's own test and for both windows' tests. The places at 120 and
// 144 DPI are worked out by hand: each design size, margin and the panels'
// bevel scaled by 1.25 or 1.5, rounded to the nearest and halves up
// (MulDiv), then docked in turn.

struct LayoutCase
{
    std::string_view name;
    int dpi;
    Part part;
    Rect rect;
};

struct ClientCase
{
    int dpi;
    Size client;
};

inline constexpr ClientCase ClientCases[] = {
    {96, {323, 355}},
    {120, {404, 444}}, // 403.75 and 443.75, rounded
    {144, {485, 533}}, // 484.5 and 532.5, rounded up
};

inline constexpr LayoutCase LayoutCases[] = {
    {"title", 96, Part::Label1, {3, 5, 317, 25}},
    {"address row", 96, Part::Panel2, {3, 41, 317, 40}},
    {"button row", 96, Part::Panel1, {2, 87, 319, 38}},
    {"message panel", 96, Part::Memo1, {1, 126, 321, 206}},
    {"clock line", 96, Part::LabelTime, {3, 336, 317, 16}},
    {"Flash", 96, Part::btnFlash, {4, 4, 73, 30}},
    {"Usb 1.9.7", 96, Part::Button3, {83, 4, 73, 30}},
    // Created after "Clean Text", yet docked left of it.
    {"Bank", 96, Part::btnBank, {162, 4, 73, 30}},
    {"Clean Text to the right edge", 96, Part::btnClear, {241, 4, 74, 30}},
    {"Your IP label", 96, Part::Label2, {16, 13, 42, 21}},
    {"address box", 96, Part::edtIP, {71, 8, 163, 24}},
    {"Copy ip", 96, Part::Button1, {240, 7, 73, 26}},

    // A laptop's 125 %. Window: margins 3 -> 4 (3.75), 1 -> 1 (1.25),
    // 2 -> 3 (2.5), 5 -> 6 (6.25), 8 -> 10; heights 25 -> 31, 40 -> 50,
    // 16 -> 20, 206 -> 258 (257.5), 38 -> 48 (47.5). The button row's top
    // margin reaches into the address row's, as at 96 DPI.
    {"title at 120 DPI", 120, Part::Label1, {4, 6, 396, 31}},
    {"address row at 120 DPI", 120, Part::Panel2, {4, 51, 396, 50}},
    {"button row at 120 DPI", 120, Part::Panel1, {3, 108, 398, 48}},
    {"message panel at 120 DPI", 120, Part::Memo1, {1, 157, 402, 258}},
    {"clock line at 120 DPI", 120, Part::LabelTime, {4, 420, 396, 20}},
    // Inside the button row's bevel of 1: 396 x 46 from (1, 1); widths
    // 73 -> 91, margins 4. "Clean Text" takes what is left: 91.
    {"Flash at 120 DPI", 120, Part::btnFlash, {5, 5, 91, 38}},
    {"Usb 1.9.7 at 120 DPI", 120, Part::Button3, {104, 5, 91, 38}},
    {"Bank at 120 DPI", 120, Part::btnBank, {203, 5, 91, 38}},
    {"Clean Text to the right edge at 120 DPI", 120, Part::btnClear, {302, 5, 91, 38}},
    // Inside the address row's bevel: 394 x 48 from (1, 1). "Your IP :"
    // 42 -> 53 (52.5) wide, margins 15, 12, 10, 5 -> 19, 15, 13, 6;
    // "Copy ip" margins 3, 6 -> 4, 8; the box's 3, 7 -> 4, 9.
    {"Your IP label at 120 DPI", 120, Part::Label2, {20, 16, 53, 27}},
    {"address box at 120 DPI", 120, Part::edtIP, {90, 10, 202, 30}},
    {"Copy ip at 120 DPI", 120, Part::Button1, {300, 9, 91, 32}},

    // Window: margins 3 -> 5, 1 -> 2 (1.5), 5 -> 8 (7.5), 8 -> 12; heights
    // 25 -> 38, 40 -> 60, 16 -> 24, 206 -> 309, 38 -> 57. The button row's
    // top margin reaches into the address row's, as at 96 DPI.
    {"title at 144 DPI", 144, Part::Label1, {5, 8, 475, 38}},
    {"address row at 144 DPI", 144, Part::Panel2, {5, 63, 475, 60}},
    {"button row at 144 DPI", 144, Part::Panel1, {3, 129, 479, 57}},
    {"message panel at 144 DPI", 144, Part::Memo1, {2, 188, 481, 309}},
    {"clock line at 144 DPI", 144, Part::LabelTime, {5, 504, 475, 24}},
    // Inside the button row's bevel of 2 (1.5): 475 x 53 from (2, 2);
    // widths 73 -> 110 (109.5), margins 5.
    {"Flash at 144 DPI", 144, Part::btnFlash, {7, 7, 110, 43}},
    {"Usb 1.9.7 at 144 DPI", 144, Part::Button3, {127, 7, 110, 43}},
    {"Bank at 144 DPI", 144, Part::btnBank, {247, 7, 110, 43}},
    {"Clean Text to the right edge at 144 DPI", 144, Part::btnClear, {367, 7, 105, 43}},
    // Inside the address row's bevel: 471 x 56 from (2, 2). "Your IP :"
    // 42 -> 63 wide, margins 15, 12, 10, 5 -> 23, 18, 15, 8; "Copy ip"
    // margins 3, 6 -> 5, 9; the box's 3, 7 -> 5, 11.
    {"Your IP label at 144 DPI", 144, Part::Label2, {25, 20, 63, 30}},
    {"address box at 144 DPI", 144, Part::edtIP, {108, 13, 240, 34}},
    {"Copy ip at 144 DPI", 144, Part::Button1, {358, 11, 110, 38}},
};
