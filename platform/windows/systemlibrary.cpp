#include "systemlibrary.h"

#include <string>

HMODULE systemLibrary(const wchar_t *name)
{
    // Loaded already (user32 in any program with windows): the loader took
    // it from the system folder.
    if (const HMODULE loaded = GetModuleHandleW(name))
        return loaded;
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += name;
    return LoadLibraryW(path.c_str());
}
