#pragma once

#include "regionalsettings.h"

#include <string>

// The user's regional settings through the locale functions Vista brought
// (the *Ex ones, which take a locale name), and the system's time zone.
class WinRegionalSettings final : public RegionalSettings
{
public:
    WinRegionalSettings();

    std::u16string decimalSeparator() const override;
    LocalTime toLocal(std::int64_t msecsSinceEpoch) const override;
    std::u16string shortDate(const LocalTime &time) const override;
    std::u16string longTime(const LocalTime &time) const override;

private:
    std::u16string m_decimalSeparator;
    // The pictures (as "dd/MM/yyyy", "HH:mm:ss"), read once; empty when the
    // system gave none, and the format flags then ask for them at each call.
    std::wstring m_shortDateFormat;
    std::wstring m_longTimeFormat;
};
