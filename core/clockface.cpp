#include "clockface.h"

#include <chrono>

namespace {

std::int64_t secondOf(std::int64_t msecsSinceEpoch)
{
    return msecsSinceEpoch >= 0 ? msecsSinceEpoch / 1000 : (msecsSinceEpoch - 999) / 1000;
}

} // namespace

ClockFace::ClockFace(const RegionalSettings &regional)
    : m_regional(regional)
{
}

std::int64_t ClockFace::now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::u16string ClockFace::textAt(const LocalTime &time) const
{
    std::u16string text = m_regional.shortDate(time);
    if (time.isMidnight())
        return text;
    text += u' ';
    text += m_regional.longTime(time);
    return text;
}

bool ClockFace::update(std::int64_t msecsSinceEpoch)
{
    const LocalTime local = m_regional.toLocal(msecsSinceEpoch);
    // One key per second, and one of its own for the midnight millisecond,
    // which alone shows the date without the time.
    const std::int64_t second = secondOf(msecsSinceEpoch);
    const std::int64_t key = local.isMidnight() ? -2 - second : second;
    if (key == m_shownKey)
        return false;
    m_shownKey = key;

    std::u16string text = textAt(local);
    if (text == m_text)
        return false;
    m_text = std::move(text);
    return true;
}

bool ClockFace::shows(std::int64_t msecsSinceEpoch) const
{
    // Local time is UTC moved by whole seconds, so only the first
    // millisecond of a second can be local midnight, the one instant with a
    // key of its own; every other instant's key is its second.
    const std::int64_t second = secondOf(msecsSinceEpoch);
    return msecsSinceEpoch != second * 1000 && second == m_shownKey;
}
