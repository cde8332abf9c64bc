/*
 * Reads the current value, writes the new one and reads it back, so isSet() means the change took
 * hold. The destructor writes back the saved text.
 */
#include "localesettingguard.h"

#include <iterator>

namespace {

std::wstring userSetting(LCTYPE type)
{
    wchar_t value[LOCALE_NAME_MAX_LENGTH * 4];
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, value, int(std::size(value)));
    // The length counts the terminating null: "." gives 2, so one character is kept.
    return length > 0 ? std::wstring(value, std::size_t(length - 1)) : std::wstring();
}

} // namespace

LocaleSettingGuard::LocaleSettingGuard(LCTYPE type, const std::wstring &value)
    : m_type(type)
    , m_saved(userSetting(type))
{
    m_set = !m_saved.empty() && SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value.c_str())
            && userSetting(type) == value;
}

LocaleSettingGuard::~LocaleSettingGuard()
{
    if (!m_saved.empty())
        SetLocaleInfoW(LOCALE_USER_DEFAULT, m_type, m_saved.c_str());
}
