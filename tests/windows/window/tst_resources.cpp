// The program's resources: what its resource script compiled into this
// very executable, as the loader finds it (the manifest's settings, common
// controls 6, the icon, the version), and the same resources read back from
// the built shop-helper.exe.
#include "widetext.h"

#include <windows.h>

#include <doctest/doctest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK addResourceName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    reinterpret_cast<std::vector<std::wstring> *>(names)->push_back(
        IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
}

std::vector<std::wstring> resourceNames(HMODULE module, LPCWSTR type)
{
    std::vector<std::wstring> names;
    EnumResourceNamesW(module, type, addResourceName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

std::string manifestOf(HMODULE module)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    REQUIRE(found != nullptr);
    const auto *data = static_cast<const char *>(LockResource(LoadResource(module, found)));
    REQUIRE(data != nullptr);
    return std::string(data, SizeofResource(module, found));
}

// What the loader made of the manifest: the value of one setting of the
// process's activation context, or nothing when it has none.
std::optional<std::wstring> manifestSetting(const wchar_t *schema, const wchar_t *name)
{
    wchar_t value[128];
    SIZE_T length = 0;
    if (!QueryActCtxSettingsW(0, nullptr, schema, name, value, std::size(value), &length))
        return std::nullopt;
    return std::wstring(value);
}

#pragma pack(push, 2)
struct IconGroupEntry
{
    BYTE width; // 0 stands for 256
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
struct IconGroupHeader
{
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

std::vector<unsigned> iconSizes(HMODULE module)
{
    HRSRC found = FindResourceW(module, L"IDI_ICON1", RT_GROUP_ICON);
    REQUIRE(found != nullptr);
    const auto *header =
        static_cast<const IconGroupHeader *>(LockResource(LoadResource(module, found)));
    REQUIRE(header != nullptr);
    const auto *entries = reinterpret_cast<const IconGroupEntry *>(header + 1);
    std::vector<unsigned> sizes;
    for (WORD i = 0; i < header->count; ++i)
        sizes.push_back(entries[i].width == 0 ? 256u : entries[i].width);
    return sizes;
}

struct Version
{
    std::wstring fixed;  // from the fixed part, MAJOR.MINOR.PATCH
    WORD build = 0xFFFF; // the fixed part's fourth number
    DWORD fileType = 0;
    std::wstring text;     // StringFileInfo's FileVersion
    std::wstring fileName; // StringFileInfo's OriginalFilename
};

Version versionOf(const std::wstring &path)
{
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    REQUIRE(size > 0);
    std::vector<char> info(size);
    REQUIRE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    Version version;
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    version.fixed = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"."
                    + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"."
                    + std::to_wstring(HIWORD(fixed->dwFileVersionLS));
    version.build = LOWORD(fixed->dwFileVersionLS);
    version.fileType = fixed->dwFileType;
    wchar_t *text = nullptr;
    if (VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion",
                       reinterpret_cast<void **>(&text), &length))
        version.text = text;
    if (VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\OriginalFilename",
                       reinterpret_cast<void **>(&text), &length))
        version.fileName = text;
    return version;
}

std::wstring ownPath()
{
    wchar_t path[MAX_PATH];
    REQUIRE(GetModuleFileNameW(nullptr, path, MAX_PATH) > 0);
    return path;
}

// The program file, found from this test's own place in the build tree.
std::wstring programPath()
{
    std::wstring path = ownPath();
    path.erase(path.find_last_of(L"\\/") + 1);
    path += toWide(u"" SHOP_HELPER_PROGRAM_FROM_TEST);
    // The loader takes only backslashes as separators.
    for (wchar_t &c : path) {
        if (c == L'/')
            c = L'\\';
    }
    return path;
}

// A module of the program file for its resources alone: nothing of it runs.
class ProgramFile
{
public:
    ProgramFile()
        : m_module(LoadLibraryExW(programPath().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
        REQUIRE(m_module != nullptr);
    }
    ~ProgramFile() { FreeLibrary(m_module); }
    ProgramFile(const ProgramFile &) = delete;
    ProgramFile &operator=(const ProgramFile &) = delete;
    operator HMODULE() const { return m_module; }

private:
    HMODULE m_module;
};

const std::wstring ExpectedVersion = toWide(u"" SHOP_HELPER_EXPECTED_VERSION);

} // namespace

TEST_CASE("one manifest as resource 1 with the DPI awareness")
{
    // One, as resource 1: a second one, from a toolchain's default, would
    // make the loader's choice depend on the linker.
    const ProgramFile program;
    for (const HMODULE module : {HMODULE(nullptr), HMODULE(program)}) {
        CHECK(resourceNames(module, RT_MANIFEST) == std::vector<std::wstring>{L"1"});
        const std::string manifest = manifestOf(module);
        CHECK(manifest.starts_with("<?xml"));
        CHECK(manifest.find("PerMonitorV2") != std::string::npos);
        CHECK(manifest.find("asInvoker") != std::string::npos);
    }
}

TEST_CASE("the loader reads the manifest's DPI awareness")
{
    CHECK(manifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness")
          == std::optional<std::wstring>(L"PerMonitorV2, PerMonitor"));
    CHECK(manifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware")
          == std::optional<std::wstring>(L"true/pm"));
}

TEST_CASE("the manifest brings common controls 6")
{
    // Without the dependency in the manifest the loader picks the old
    // comctl32 in the system folder; with it, the one in the version 6
    // side-by-side assembly.
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    REQUIRE(controls != nullptr);
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(controls, path, MAX_PATH);
    std::wstring lowered(path, length);
    CharLowerBuffW(lowered.data(), DWORD(lowered.size()));
    FreeLibrary(controls);
    CHECK(lowered.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.")
          != std::wstring::npos);
}

TEST_CASE("the icon IDI_ICON1 in every size")
{
    const ProgramFile program;
    for (const HMODULE module : {HMODULE(nullptr), HMODULE(program)})
        CHECK(iconSizes(module) == std::vector<unsigned>{16, 24, 32, 48, 256});
    for (const unsigned size : iconSizes(nullptr)) {
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, int(size),
                                 int(size), 0);
        CHECK(icon != nullptr);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST_CASE("version information of the test and the program")
{
    for (const std::wstring &path : {ownPath(), programPath()}) {
        const Version version = versionOf(path);
        CHECK(version.fixed == ExpectedVersion);
        CHECK(version.build == 0);
        CHECK(version.fileType == DWORD(VFT_APP));
        CHECK(version.text == ExpectedVersion);
        CHECK(version.fileName == L"shop-helper.exe");
    }
}

TEST_CASE("the program is a GUI program")
{
    const ProgramFile program;
    // A data-file module's handle is its image base with the low bits set.
    const auto *base = reinterpret_cast<const BYTE *>(
        reinterpret_cast<ULONG_PTR>(static_cast<HMODULE>(program)) & ~ULONG_PTR(3));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    REQUIRE(dos->e_magic == IMAGE_DOS_SIGNATURE);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    REQUIRE(nt->Signature == IMAGE_NT_SIGNATURE);
    CHECK(nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI);
}
