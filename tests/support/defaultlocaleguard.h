#pragma once

#include <QLocale>

// Makes a locale the default for the guard's lifetime, then restores the
// one that was the default before.
class DefaultLocaleGuard
{
public:
    explicit DefaultLocaleGuard(const QLocale &locale);
    ~DefaultLocaleGuard();

    DefaultLocaleGuard(const DefaultLocaleGuard &) = delete;
    DefaultLocaleGuard &operator=(const DefaultLocaleGuard &) = delete;

private:
    const QLocale m_previous;
};
