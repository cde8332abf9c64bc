/*
 * Formats dates and times with patterns taken from the locale once, in the constructor. An instant
 * goes through toLocal() into plain fields, which shortDate() and longTime() turn into text
 * without consulting a time zone again.
 */
#include "qtregionalsettings.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

QtRegionalSettings::QtRegionalSettings(const QLocale &locale)
    : m_locale(locale)
    , m_decimalSeparator(locale.decimalPoint().toStdU16String())
    , m_dateFormat(locale.dateFormat(QLocale::ShortFormat))
    , m_timeFormat(withoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
{
}

QString QtRegionalSettings::withoutTimeZone(const QString &timeFormat)
{
    // Qt's long time formats end in "t" (the zone's name), which a desktop
    // clock line does not show. Quoted literals are kept as they are.
    QString out;
    bool quoted = false;
    for (QChar c : timeFormat) {
        // A doubled quote flips the state twice and so leaves it unchanged; the quotes themselves
        // stay in the pattern.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out.append(c);
    }
    // Removes the space the zone leaves behind: "HH:mm:ss t" is "HH:mm:ss " after the loop and
    // "HH:mm:ss" here.
    return out.simplified();
}

std::u16string QtRegionalSettings::decimalSeparator() const
{
    return m_decimalSeparator;
}

LocalTime QtRegionalSettings::toLocal(std::int64_t msecsSinceEpoch) const
{
    // Converted once, in the system's time zone, so date and time belong to the same instant.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch);
    const QDate date = local.date();
    const QTime time = local.time();
    return {date.year(),   date.month(),  date.day(), time.hour(),
            time.minute(), time.second(), time.msec()};
}

std::u16string QtRegionalSettings::shortDate(const LocalTime &time) const
{
    return m_locale.toString(QDate(time.year, time.month, time.day), m_dateFormat).toStdU16String();
}

std::u16string QtRegionalSettings::longTime(const LocalTime &time) const
{
    return m_locale
        .toString(QTime(time.hour, time.minute, time.second, time.millisecond), m_timeFormat)
        .toStdU16String();
}
