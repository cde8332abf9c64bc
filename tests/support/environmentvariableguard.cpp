#include "environmentvariableguard.h"

#include <QtGlobal>

EnvironmentVariableGuard::EnvironmentVariableGuard(const char *name,
                                                   std::optional<QByteArray> value)
    : m_name(name)
{
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

EnvironmentVariableGuard::~EnvironmentVariableGuard()
{
    if (m_previous)
        qputenv(m_name, *m_previous);
    else
        qunsetenv(m_name);
}
