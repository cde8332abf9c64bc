#pragma once

#include <windows.h>

#include <string>

// Sets one of the user's regional settings (LOCALE_SDECIMAL,
// LOCALE_SSHORTDATE, LOCALE_STIMEFORMAT, ...) for as long as the object
// lives and puts the old value back when it is destroyed, also when the
// test fails. SetLocaleInfoW writes the value under HKCU\Control
// Panel\International, where the system, and Wine, read the user's
// settings, and updates what this process has already read of them.
class LocaleSettingGuard
{
public:
    LocaleSettingGuard(LCTYPE type, const std::wstring &value);
    ~LocaleSettingGuard();
    LocaleSettingGuard(const LocaleSettingGuard &) = delete;
    LocaleSettingGuard &operator=(const LocaleSettingGuard &) = delete;

    bool isSet() const { return m_set; }

private:
    LCTYPE m_type;
    std::wstring m_saved;
    bool m_set = false;
};
