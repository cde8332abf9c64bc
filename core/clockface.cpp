#include "clockface.h"

namespace {

qint64 secondOf(qint64 msecsSinceEpoch)
{
    return msecsSinceEpoch >= 0 ? msecsSinceEpoch / 1000 : (msecsSinceEpoch - 999) / 1000;
}

} // namespace

ClockFace::ClockFace(const QLocale &locale)
    : m_locale(locale)
    , m_dateFormat(locale.dateFormat(QLocale::ShortFormat))
    , m_timeFormat(withoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
{
}

QString ClockFace::withoutTimeZone(const QString &timeFormat)
{
    // Qt's long time formats end in "t" (the zone's name), which a desktop
    // clock line does not show. Quoted literals are kept as they are.
    QString out;
    bool quoted = false;
    for (QChar c : timeFormat) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out.append(c);
    }
    return out.simplified();
}

QString ClockFace::textAt(const QDateTime &now) const
{
    QString date = m_locale.toString(now.date(), m_dateFormat);
    if (now.time() == QTime(0, 0))
        return date;
    return date + u' ' + m_locale.toString(now.time(), m_timeFormat);
}

bool ClockFace::update(const QDateTime &now)
{
    // One key per local second, and one of its own for the midnight
    // millisecond, which alone shows the date without the time.
    const qint64 second = secondOf(now.toMSecsSinceEpoch());
    const qint64 key = now.time() == QTime(0, 0) ? -2 - second : second;
    if (key == m_shownKey)
        return false;
    m_shownKey = key;

    QString text = textAt(now);
    if (text == m_text)
        return false;
    m_text = std::move(text);
    return true;
}

bool ClockFace::shows(qint64 msecsSinceEpoch) const
{
    // Local time is UTC moved by whole seconds, so only the first
    // millisecond of a second can be local midnight, the one instant with a
    // key of its own; every other instant's key is its second.
    const qint64 second = secondOf(msecsSinceEpoch);
    return msecsSinceEpoch != second * 1000 && second == m_shownKey;
}
