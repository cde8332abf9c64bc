// The user's regional settings and the system's time zone, as the lookup's
// numbers and the clock line read them.
#include "doctestprinting.h"
#include "localesettingguard.h"
#include "winregionalsettings.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

namespace {

// A FILETIME counts 100-nanosecond ticks in UTC from the start of 1601, so dividing by 10000 gives
// milliseconds. The constant taken off is the 134774 days from then to the start of 1970, in
// milliseconds.
std::int64_t nowMsecsSinceEpoch()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The high half is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
    // undefined.
    const std::uint64_t ticks = (std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return std::int64_t(ticks / 10000) - 11644473600000;
}

// Takes the fields as UTC, whatever the type is called, and applies no zone offset. The clock
// fields are added to the date's midnight: 03:04:05.678 adds (3 * 60 + 4) * 60 + 5 = 11045 seconds
// and 678 ms, so 11045678 ms.
std::int64_t msecsOf(const LocalTime &t)
{
    using namespace std::chrono;
    const sys_days date =
        year_month_day(year(t.year), month(unsigned(t.month)), day(unsigned(t.day)));
    return duration_cast<milliseconds>(date.time_since_epoch()).count()
           + ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL + t.millisecond;
}

} // namespace

TEST_CASE("the decimal separator and the date and time formats follow the user's settings")
{
    // Each row sets the user's settings, as the regional options of the
    // control panel would, and reads them back through a new object.
    struct Row
    {
        std::string_view name;
        const wchar_t *decimal;
        const wchar_t *shortDate;
        const wchar_t *timeFormat;
        std::u16string_view expectedDecimal;
        std::u16string_view expectedDate;
        std::u16string_view expectedTime;
    };
    const Row rows[] = {
        {"United States", L".", L"M/d/yyyy", L"h:mm:ss tt", u".", u"3/9/2024", u"2:05:07 PM"},
        {"day first with a decimal comma", L",", L"dd.MM.yyyy", L"HH:mm:ss", u",", u"09.03.2024",
         u"14:05:07"},
        {"Vietnamese", L",", L"dd/MM/yyyy", L"H:mm:ss", u",", u"09/03/2024", u"14:05:07"},
        {"time without seconds", L".", L"yyyy-MM-dd", L"HH:mm", u".", u"2024-03-09", u"14:05"},
    };
    // The one-digit month, day, minute and second show whether a format pads with zeros, and an
    // hour after noon tells 14 from 2 PM.
    const LocalTime afternoon{2024, 3, 9, 14, 5, 7, 250};
    for (const Row &row : rows) {
        INFO(row.name);
        // The guards are named objects so that they last to the end of the row, and they come
        // before the settings object, which reads the values as it is made.
        const LocaleSettingGuard decimal(LOCALE_SDECIMAL, row.decimal);
        const LocaleSettingGuard date(LOCALE_SSHORTDATE, row.shortDate);
        const LocaleSettingGuard time(LOCALE_STIMEFORMAT, row.timeFormat);
        // Ends the case if a setting did not take, as the checks below would then compare with
        // whatever the machine has.
        REQUIRE(decimal.isSet());
        REQUIRE(date.isSet());
        REQUIRE(time.isSet());
        const WinRegionalSettings settings;
        CHECK(settings.decimalSeparator() == std::u16string(row.expectedDecimal));
        CHECK(settings.shortDate(afternoon) == std::u16string(row.expectedDate));
        CHECK(settings.longTime(afternoon) == std::u16string(row.expectedTime));
    }
}

TEST_CASE("the settings are read once when the object is made")
{
    const LocaleSettingGuard before(LOCALE_SDECIMAL, L",");
    REQUIRE(before.isSet());
    const WinRegionalSettings settings;
    const LocaleSettingGuard after(LOCALE_SDECIMAL, L".");
    REQUIRE(after.isSet());
    CHECK(settings.decimalSeparator() == u",");
    // A new object sees the point, so the second guard did change the setting and the older object
    // kept its comma in spite of it.
    CHECK(WinRegionalSettings().decimalSeparator() == u".");
}

TEST_CASE("local time in the Europe/Berlin time zone")
{
    // The test runs with TZ=Europe/Berlin (see CMakeLists.txt), which Wine
    // takes as the system's time zone: one hour ahead of UTC in winter,
    // two in summer.
    struct Row
    {
        std::string_view name;
        LocalTime utc;
        LocalTime local;
    };
    // The third row carries the added hour over into the day, month and year. The last converts 0
    // ms, which must come out as 01:00.
    const Row rows[] = {
        {"winter", {2024, 1, 2, 3, 4, 5, 678}, {2024, 1, 2, 4, 4, 5, 678}},
        {"summer", {2024, 7, 1, 12, 0, 0, 0}, {2024, 7, 1, 14, 0, 0, 0}},
        {"new year's eve ends an hour early",
         {2024, 12, 31, 23, 30, 0, 1},
         {2025, 1, 1, 0, 30, 0, 1}},
        {"the epoch", {1970, 1, 1, 0, 0, 0, 0}, {1970, 1, 1, 1, 0, 0, 0}},
    };
    // One object serves winter and summer rows alike, so the offset must follow the instant
    // converted, not the moment the object was made.
    const WinRegionalSettings settings;
    for (const Row &row : rows) {
        INFO(row.name);
        const LocalTime local = settings.toLocal(msecsOf(row.utc));
        CHECK(local.year == row.local.year);
        CHECK(local.month == row.local.month);
        CHECK(local.day == row.local.day);
        CHECK(local.hour == row.local.hour);
        CHECK(local.minute == row.local.minute);
        CHECK(local.second == row.local.second);
        CHECK(local.millisecond == row.local.millisecond);
    }
}

TEST_CASE("local time agrees with the system's clock")
{
    const WinRegionalSettings settings;
    // Read the clock both ways until no second boundary fell in between.
    for (int attempt = 0; attempt < 10; ++attempt) {
        SYSTEMTIME before;
        GetLocalTime(&before);
        const LocalTime local = settings.toLocal(nowMsecsSinceEpoch());
        SYSTEMTIME after;
        GetLocalTime(&after);
        // With the same second before and after, the conversion in between belongs to that second
        // too and can be compared exactly. The minute catches readings a whole minute apart, such
        // as 10:00:05 and 10:01:05.
        if (before.wSecond != after.wSecond || before.wMinute != after.wMinute)
            continue;
        CHECK(local.year == after.wYear);
        CHECK(local.month == after.wMonth);
        CHECK(local.day == after.wDay);
        CHECK(local.hour == after.wHour);
        CHECK(local.minute == after.wMinute);
        CHECK(local.second == after.wSecond);
        return;
    }
    // Reached only when all ten attempts were disturbed, since the first undisturbed one returns.
    FAIL("the second changed during every reading");
}
