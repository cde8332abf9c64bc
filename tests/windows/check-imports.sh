#!/usr/bin/env bash
# Fails when a Windows program imports what Windows Vista, the oldest system
# the program starts on, lacks: a DLL that is not one of the system's own,
# or a function known to be newer. A function newer than Vista must be
# looked up at run time (GetProcAddress) instead, or the loader refuses to
# start the program on the older system.
#   check-imports.sh OBJDUMP PROGRAM.exe...
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 OBJDUMP PROGRAM.exe..." >&2
    exit 2
fi
objdump=$1
shift
# Without it every program would read as having no import table.
command -v "$objdump" >/dev/null || { echo "$0: no $objdump" >&2; exit 2; }

# The system's DLLs that Vista has (lower case).
allowed_dlls="advapi32.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll oleacc.dll
kernel32.dll msvcrt.dll ole32.dll oleaut32.dll psapi.dll shell32.dll shlwapi.dll user32.dll
uxtheme.dll version.dll winhttp.dll ws2_32.dll"

# Functions newer than Vista, whole names; and patterns of names.
newer_functions="GetDpiForWindow GetDpiForMonitor GetDpiForSystem AdjustWindowRectExForDpi
SystemParametersInfoForDpi SetThreadDpiAwarenessContext GetThreadDpiAwarenessContext
SetProcessDpiAwarenessContext SetProcessDpiAwareness GetProcessDpiAwareness
EnableNonClientDpiScaling GetSystemMetricsForDpi GetWindowDpiAwarenessContext
GetAwarenessFromDpiAwarenessContext AreDpiAwarenessContextsEqual
LogicalToPhysicalPointForPerMonitorDPI PhysicalToLogicalPointForPerMonitorDPI
ChangeWindowMessageFilterEx SetWindowDisplayAffinity RegisterTouchWindow
GetSystemTimePreciseAsFileTime TryAcquireSRWLockExclusive TryAcquireSRWLockShared
SetThreadDescription GetThreadDescription CreateFile2 CopyFile2 WaitOnAddress
WakeByAddressSingle WakeByAddressAll SetDefaultDllDirectories AddDllDirectory
RemoveDllDirectory GetCurrentProcessorNumberEx GetLogicalProcessorInformationEx
InitializeSynchronizationBarrier EnterSynchronizationBarrier CreateRemoteThreadEx
QueryUnbiasedInterruptTime GetCurrentThreadStackLimits ResolveLocaleName
GetUserDefaultGeoName DiscardVirtualMemory OfferVirtualMemory PrefetchVirtualMemory
SetProcessMitigationPolicy GetSystemTimeAdjustmentPrecise
WinHttpQueryConnectionGroup WinHttpFreeQueryConnectionGroupResult WinHttpCreateProxyResolver
WinHttpGetProxyForUrlEx WinHttpGetProxyResult WinHttpFreeProxyResult WinHttpResetAutoProxy
WinHttpReadDataEx WinHttpQueryHeadersEx WinHttpSetProxySettingsPerUser"
newer_patterns='^(K32|WinHttpWebSocket|WinHttp.*2$)'

status=0
for program in "$@"; do
    if [ ! -f "$program" ]; then
        echo "$program: no such file" >&2
        status=1
        continue
    fi
    "$objdump" -p "$program" | awk -v program="$program" -v allowed="$allowed_dlls" \
        -v newer="$newer_functions" -v pattern="$newer_patterns" '
        BEGIN {
            n = split(allowed, list)
            for (i = 1; i <= n; i++) allowedDll[list[i]] = 1
            n = split(newer, list)
            for (i = 1; i <= n; i++) newerFunction[list[i]] = 1
        }
        /^[ \t]*DLL Name:/ {
            dll = tolower($3)
            dlls++
            if (!(dll in allowedDll)) {
                print program ": imports from " dll ", which is not a DLL of Windows Vista"
                bad = 1
            }
            next
        }
        dll != "" && /^[ \t]*[0-9a-f]+[ \t]+[0-9]+[ \t]+[A-Za-z_]/ {
            if ($3 in newerFunction || $3 ~ pattern) {
                print program ": imports " dll "!" $3 ", newer than Windows Vista"
                bad = 1
            }
            next
        }
        /^[ \t]*$/ { next }
        /^[^ \t]/ { dll = "" }
        END {
            if (!dlls) {
                print program ": no import table found"
                bad = 1
            }
            exit bad
        }' || status=1
done
exit $status
