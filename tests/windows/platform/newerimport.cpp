// Calls a function Windows 8 brought, directly, so that it lands in the
// import table: check-imports.sh must refuse this program.
#define _WIN32_WINNT 0x0602
#include <windows.h>

int main()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return int(now.dwLowDateTime & 1);
}
