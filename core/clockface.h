#pragma once

#include "regionalsettings.h"

#include <cstdint>
#include <string>
#include <string_view>

// The clock line's text: the date in the user's short format, one space,
// the time in the long format; at exactly local midnight, to the
// millisecond, the date alone.
//
// A new text is only made when the second changes, so a tick ten times a
// second costs a clock read and one comparison, and the line changes once a
// second.
class ClockFace
{
public:
    explicit ClockFace(const RegionalSettings &regional);

    // What the clock line reads before the first tick.
    static constexpr std::u16string_view InitialText = u"time";

    // Brings the text up to the instant; true when it differs from before.
    bool update(std::int64_t msecsSinceEpoch);

    // True when the instant falls in the second already shown, so that
    // update() would change nothing. Answered without turning the instant
    // into local time, which is what makes a tick costly.
    bool shows(std::int64_t msecsSinceEpoch) const;

    const std::u16string &text() const { return m_text; }

    // The text for a local time, made afresh.
    std::u16string textAt(const LocalTime &time) const;

    // Milliseconds since 1970-01-01 UTC, now.
    static std::int64_t now();

private:
    const RegionalSettings &m_regional;
    std::int64_t m_shownKey = -1;
    std::u16string m_text{InitialText};
};
