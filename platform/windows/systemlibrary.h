#pragma once

#include <windows.h>

// A DLL of the system's own, loaded when first asked for: from the system
// folder by its full path, never from the program's folder or the current
// one, so that a file of that name beside the program cannot stand in for
// it. Null when it cannot be loaded. Stays loaded for the program's life.
HMODULE systemLibrary(const wchar_t *name);

// A function of a system DLL by name, or nullptr where this Windows lacks
// the DLL or the function. For what the program needs only now and then, or
// only on newer systems, so that it is not in the import table.
template<typename Function>
Function systemFunction(const wchar_t *library, const char *name)
{
    const HMODULE module = systemLibrary(library);
    if (!module)
        return nullptr;
    // Through void (*)(), the one function pointer type that converts to
    // any other without a warning: GetProcAddress knows no signatures.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
