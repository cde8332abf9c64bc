#pragma once

#include <QByteArray>

#include <optional>

// Sets (or, given no value, removes) one environment variable for the
// guard's lifetime and then puts back what was there before.
class EnvironmentVariableGuard
{
public:
    EnvironmentVariableGuard(const char *name, std::optional<QByteArray> value);
    ~EnvironmentVariableGuard();

    EnvironmentVariableGuard(const EnvironmentVariableGuard &) = delete;
    EnvironmentVariableGuard &operator=(const EnvironmentVariableGuard &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_previous;
};
