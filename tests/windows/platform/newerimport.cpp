// Calls a function Windows 8 brought, directly, so that it lands in the
// import table: check-imports.sh must refuse this program. Every other
// Windows target is built with Vista's headers, where the function is not
// declared; this one asks for Windows 8's.
#undef _WIN32_WINNT
#undef WINVER
#undef NTDDI_VERSION
#define _WIN32_WINNT 0x0602
#include <windows.h>

int main()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return int(now.dwLowDateTime & 1);
}
