#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The clock line's text: the date in the locale's short format, one space,
// the time in its long format (seconds included where that format has
// them) without a time-zone name; at exactly midnight, to the millisecond,
// the date alone.
//
// The formats are read from the locale once, and a new text is only made
// when the second changes, so a tick ten times a second costs a clock read
// and one comparison.
class ClockFace
{
public:
    explicit ClockFace(const QLocale &locale = QLocale());

    // Brings the text up to `now`; true when it differs from before.
    bool update(const QDateTime &now);

    // True when the instant falls in the second already shown, so that
    // update() would change nothing. Answered without turning the instant
    // into local time, which is what makes a tick costly.
    bool shows(qint64 msecsSinceEpoch) const;

    QString text() const { return m_text; }

    // The text for `now`, made afresh.
    QString textAt(const QDateTime &now) const;

    // A locale's long time format with any time-zone field taken out.
    static QString withoutTimeZone(const QString &timeFormat);

private:
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    qint64 m_shownKey = -1;
    QString m_text;
};
