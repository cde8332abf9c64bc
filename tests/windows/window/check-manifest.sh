#!/bin/sh
# Checks the settings that the program's manifest must declare, by element
# and namespace: Windows ignores an element it does not recognise, so a typo
# would only show as a program that behaves differently.
# Usage: check-manifest.sh MANIFEST
set -u
manifest=$1
failed=0

# expect XPATH VALUE: the XPath expression, as a string, must equal VALUE.
expect() {
    actual=$(xmllint --xpath "string($1)" "$manifest" 2>&1)
    if [ "$actual" != "$2" ]; then
        echo "FAIL $1: '$actual', expected '$2'"
        failed=1
    fi
}
el() { echo "//*[local-name()='$1']"; }

settings2005=http://schemas.microsoft.com/SMI/2005/WindowsSettings
settings2016=http://schemas.microsoft.com/SMI/2016/WindowsSettings

expect "$(el dpiAwareness)" "PerMonitorV2, PerMonitor"
expect "namespace-uri($(el dpiAwareness))" "$settings2016"
expect "$(el dpiAware)" "true/pm"
expect "namespace-uri($(el dpiAware))" "$settings2005"

controls="$(el dependentAssembly)/*[local-name()='assemblyIdentity']"
expect "$controls/@name" "Microsoft.Windows.Common-Controls"
expect "$controls/@version" "6.0.0.0"
expect "$controls/@publicKeyToken" "6595b64144ccf1df"

expect "$(el requestedExecutionLevel)/@level" "asInvoker"
expect "$(el requestedExecutionLevel)/@uiAccess" "false"

expect "namespace-uri($(el compatibility))" "urn:schemas-microsoft-com:compatibility.v1"
expect "count($(el supportedOS))" 5
for id in \
    e2011457-1546-43c5-a5fe-008deee3d3f0 \
    35138b9a-5d96-4fbd-8e2d-a2440225f93a \
    4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
    1f676c76-80e1-4239-95bb-83d0f6d0da78 \
    8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    expect "count($(el supportedOS)[@Id='{$id}'])" 1
done

[ "$failed" -eq 0 ] && echo "manifest declares every required setting"
exit "$failed"
