#include "defaultlocaleguard.h"

DefaultLocaleGuard::DefaultLocaleGuard(const QLocale &locale)
    : m_previous(QLocale())
{
    QLocale::setDefault(locale);
}

DefaultLocaleGuard::~DefaultLocaleGuard()
{
    QLocale::setDefault(m_previous);
}
