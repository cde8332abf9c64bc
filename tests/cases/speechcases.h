#pragma once

#include "clockface.h"
#include "formlayout.h"
#include "shopprofile.h"

#include <string_view>

// What a screen reader hears of the window's parts: one table that the
// tests of both windows run, the Linux window's through Qt's accessibility
// interface, the Windows window's through Active Accessibility
// (AccessibleObjectFromWindow) under Wine.

// The name each part that takes the focus or shows a text is spoken by.
struct SpokenNameCase
{
    const char *name;
    Part part;
    std::u16string_view spoken;
};

inline constexpr SpokenNameCase SpokenNameCases[] = {
    {"title", Part::Label1, ShopProfile::ShopTitle},
    {"clock line before the first tick", Part::LabelTime, ClockFace::InitialText},
    {"Flash", Part::btnFlash, u"Flash"},
    {"Usb 1.9.7", Part::Button3, u"Usb 1.9.7"},
    {"Clean Text", Part::btnClear, u"Clean Text"},
    {"Bank", Part::btnBank, u"Bank"},
    // An edit with no label before it, which Windows would leave unnamed.
    {"message panel", Part::Memo1, u"Messages"},
    {"Your IP label", Part::Label2, u"Your IP :"},
    // Windows would name an edit by the label before it, "Your IP :".
    {"address box", Part::edtIP, u"Public IP address"},
    {"Copy ip", Part::Button1, u"Copy ip"},
};

// A word the description of a part's click holds, where the part's text
// does not tell what the click does.
struct ClickDescriptionCase
{
    const char *name;
    Part part;
    std::u16string_view mentions;
};

inline constexpr ClickDescriptionCase ClickDescriptionCases[] = {
    {"title opens the shop's site", Part::Label1, u"web site"},
    {"Usb 1.9.7 opens the download page", Part::Button3, u"download"},
    {"clock line copies a host name", Part::LabelTime, u"clipboard"},
    {"Copy ip copies", Part::Button1, u"clipboard"},
    {"Bank copies as well as shows", Part::btnBank, u"clipboard"},
};
