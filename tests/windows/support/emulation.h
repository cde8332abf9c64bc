#pragma once

#include <windows.h>

#include <chrono>

// Whether the tests run in the emulated 32-bit system (tests/windows/i686/),
// which says so in SHOP_HELPER_EMULATED. There the programs' own work is
// 5 to 20 times slower while the clock keeps time: a bound that shows that
// no limit had to end an exchange cannot hold where reading the answer
// itself takes longer than the limit.
inline bool underEmulation()
{
    wchar_t value[2] = {};
    return GetEnvironmentVariableW(L"SHOP_HELPER_EMULATED", value, 2) == 1 && value[0] == L'1';
}

// A bound that only shows that nothing hangs, as this machine needs it: three
// times as long under emulation, where the emulated processors run beside
// the rest of the test command at a lower priority and may wait for it.
inline std::chrono::milliseconds generousBound(std::chrono::milliseconds bound)
{
    return underEmulation() ? bound * 3 : bound;
}
