#pragma once

#include <cstdint>
#include <string>

// A local date and time, as the user's time zone has it.
struct LocalTime
{
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool isMidnight() const { return hour == 0 && minute == 0 && second == 0 && millisecond == 0; }
    friend bool operator==(const LocalTime &, const LocalTime &) = default;
};

// The user's regional settings, as far as the program shows numbers, dates
// and times. Read from the system once, when made; the program does not
// follow a change while it runs.
class RegionalSettings
{
public:
    virtual ~RegionalSettings() = default;

    // The decimal separator of numbers ("." or "," mostly).
    virtual std::u16string decimalSeparator() const = 0;

    // The instant, milliseconds since 1970-01-01 UTC, in local time.
    virtual LocalTime toLocal(std::int64_t msecsSinceEpoch) const = 0;

    // The date in the short date format.
    virtual std::u16string shortDate(const LocalTime &time) const = 0;

    // The time in the long time format (seconds included where that format
    // has them), without a time-zone name.
    virtual std::u16string longTime(const LocalTime &time) const = 0;
};
