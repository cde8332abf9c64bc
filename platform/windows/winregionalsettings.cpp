/*
 * Reads the user's number and date conventions from Windows and turns UTC instants into local date
 * and time text. The constructor fetches the separator and the two pictures once, and the
 * formatting methods reuse them. An instant goes through toLocal first; the LocalTime it yields is
 * then passed to shortDate or longTime, which rebuild a SYSTEMTIME and let the system format it.
 * Failed system calls surface as empty strings or a default LocalTime, not as exceptions.
 */
#include "winregionalsettings.h"

#include <windows.h>

namespace {

std::wstring userLocaleInfo(LCTYPE type)
{
    // With no buffer the call returns the length needed, NUL included: a separator of "." gives 2,
    // and the resize below leaves 1.
    const int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring value(std::size_t(size), L'\0');
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value.data(), size) <= 0)
        return {};
    value.resize(std::size_t(size - 1)); // the terminating NUL
    return value;
}

std::u16string toU16(std::wstring_view text)
{
    return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
}

// The formatting functions want a valid date and look at the day of the
// week; a round trip through FILETIME checks the one and fills in the other.
SYSTEMTIME systemTime(const LocalTime &time)
{
    SYSTEMTIME given{};
    given.wYear = WORD(time.year);
    given.wMonth = WORD(time.month);
    given.wDay = WORD(time.day);
    given.wHour = WORD(time.hour);
    given.wMinute = WORD(time.minute);
    given.wSecond = WORD(time.second);
    given.wMilliseconds = WORD(time.millisecond);
    FILETIME instant;
    SYSTEMTIME checked;
    if (SystemTimeToFileTime(&given, &instant) && FileTimeToSystemTime(&instant, &checked))
        return checked;
    // A date the round trip rejects, such as 31 February, goes on unchanged; GetDateFormatEx then
    // refuses it and shortDate returns an empty string.
    return given;
}

// GetDateFormatEx and GetTimeFormatEx share their shape, calendar aside.
template<typename Format>
std::u16string formatted(Format format)
{
    // The callable runs twice, first to measure and then to fill, so it must give the same text
    // both times.
    const int size = format(nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring text(std::size_t(size), L'\0');
    if (format(text.data(), size) <= 0)
        return {};
    text.resize(std::size_t(size - 1));
    return toU16(text);
}

} // namespace

WinRegionalSettings::WinRegionalSettings()
    : m_decimalSeparator(toU16(userLocaleInfo(LOCALE_SDECIMAL)))
    , m_shortDateFormat(userLocaleInfo(LOCALE_SSHORTDATE))
    , m_longTimeFormat(userLocaleInfo(LOCALE_STIMEFORMAT))
{
    // Callers thus get a non-empty separator even when the locale query fails.
    if (m_decimalSeparator.empty())
        m_decimalSeparator.push_back(u'.');
}

std::u16string WinRegionalSettings::decimalSeparator() const
{
    return m_decimalSeparator;
}

LocalTime WinRegionalSettings::toLocal(std::int64_t msecsSinceEpoch) const
{
    // FILETIME counts 100 ns from 1601-01-01 UTC.
    constexpr std::int64_t EpochOffsetMs = 11644473600000;
    LocalTime local;
    // The lower bound keeps the sum below from going negative before the unsigned cast; the upper
    // keeps the ticks within INT64_MAX, as FileTimeToSystemTime requires. An input of 0 becomes
    // 116444736000000000 ticks.
    if (msecsSinceEpoch < -EpochOffsetMs || msecsSinceEpoch > INT64_MAX / 10000 - EpochOffsetMs)
        return local;
    const auto ticks = std::uint64_t(msecsSinceEpoch + EpochOffsetMs) * 10000;
    const FILETIME instant{DWORD(ticks & 0xFFFFFFFF), DWORD(ticks >> 32)};
    SYSTEMTIME utc;
    SYSTEMTIME time;
    // The zone's rules for that date, daylight saving time included, not
    // just today's offset.
    if (!FileTimeToSystemTime(&instant, &utc)
        || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &time))
        return local;
    local.year = time.wYear;
    local.month = time.wMonth;
    local.day = time.wDay;
    local.hour = time.wHour;
    local.minute = time.wMinute;
    local.second = time.wSecond;
    local.millisecond = time.wMilliseconds;
    return local;
}

std::u16string WinRegionalSettings::shortDate(const LocalTime &time) const
{
    const SYSTEMTIME date = systemTime(time);
    const wchar_t *picture = m_shortDateFormat.empty() ? nullptr : m_shortDateFormat.c_str();
    // A picture and DATE_SHORTDATE exclude each other.
    const DWORD flags = picture ? 0 : DATE_SHORTDATE;
    return formatted([&](wchar_t *out, int size) {
        return GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, flags, &date, picture, out, size, nullptr);
    });
}

std::u16string WinRegionalSettings::longTime(const LocalTime &time) const
{
    const SYSTEMTIME clock = systemTime(time);
    // With a null picture and no flags, the system uses the locale's own time format.
    const wchar_t *picture = m_longTimeFormat.empty() ? nullptr : m_longTimeFormat.c_str();
    return formatted([&](wchar_t *out, int size) {
        return GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &clock, picture, out, size);
    });
}
