#pragma once

#include "regionalsettings.h"

#include <QLocale>
#include <QString>

// The regional settings of a Qt locale, by default the user's (on Linux,
// what LANG, LC_ALL and the like name), with its formats read once.
class QtRegionalSettings final : public RegionalSettings
{
public:
    explicit QtRegionalSettings(const QLocale &locale = QLocale());

    std::u16string decimalSeparator() const override;
    LocalTime toLocal(std::int64_t msecsSinceEpoch) const override;
    std::u16string shortDate(const LocalTime &time) const override;
    std::u16string longTime(const LocalTime &time) const override;

    // A locale's long time format with any time-zone field taken out.
    static QString withoutTimeZone(const QString &timeFormat);

private:
    QLocale m_locale;
    std::u16string m_decimalSeparator;
    QString m_dateFormat;
    QString m_timeFormat;
};
