// The program's Windows layer against the real system (Windows itself, or
// Wine): the clipboard, the shell call, and the resources that the program's
// resource script compiled into this very executable.
//
// A tiny runner instead of a test framework, so that the executable needs
// nothing but the compiler and the system: one line per case, then
// "N passed, N failed"; the exit code is non-zero when a case failed.

#include "clipboardtext.h"
#include "shelllink.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Failure
{
    int line;
    std::string what;
};

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            throw Failure{__LINE__, #condition};                                                   \
    } while (false)

// UTF-8 for the report, with line breaks and other controls made visible.
std::string describe(std::wstring_view text)
{
    std::wstring shown = L"\"";
    for (const wchar_t c : text) {
        if (c == L'\r')
            shown += L"\\r";
        else if (c == L'\n')
            shown += L"\\n";
        else if (c < 0x20)
            shown += L"\\x" + std::to_wstring(unsigned(c));
        else
            shown += c;
    }
    shown += L'"';
    const int size = WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

std::string describe(const std::wstring &text)
{
    return describe(std::wstring_view(text));
}

std::string describe(const std::optional<std::wstring> &text)
{
    return text ? describe(*text) : std::string("nothing");
}

std::string describe(unsigned long long number)
{
    return std::to_string(number);
}

template<typename T>
std::string describe(const std::vector<T> &items)
{
    std::string shown = "{";
    for (const T &item : items)
        shown += (shown.size() > 1 ? ", " : "") + describe(item);
    return shown + "}";
}

#define CHECK_EQUAL(actual, expected)                                                              \
    do {                                                                                           \
        const auto &actual_ = (actual);                                                            \
        const auto &expected_ = (expected);                                                        \
        if (!(actual_ == expected_))                                                               \
            throw Failure{__LINE__, #actual " is " + describe(actual_) + ", expected "             \
                                        + describe(expected_)};                                    \
    } while (false)

// The window on whose behalf the program writes the clipboard. A
// message-only window will do: the clipboard only needs an owner.
class OwnerWindow
{
public:
    OwnerWindow()
        : m_hwnd(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr))
    {
        if (!m_hwnd)
            throw Failure{__LINE__, "cannot create the owner window"};
    }
    ~OwnerWindow() { DestroyWindow(m_hwnd); }
    OwnerWindow(const OwnerWindow &) = delete;
    OwnerWindow &operator=(const OwnerWindow &) = delete;

    operator HWND() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

// Opens the clipboard on a thread of its own and keeps it open until
// released, as another program that is slow to close it would. Releases on
// destruction, so a failing case leaves the clipboard usable.
class ClipboardHolder
{
public:
    ClipboardHolder()
        : m_opened(CreateEventW(nullptr, TRUE, FALSE, nullptr))
        , m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr))
        , m_thread(CreateThread(nullptr, 0, &ClipboardHolder::hold, this, 0, nullptr))
    {
        // Bounded, so that a thread that never gets going fails the case
        // instead of hanging the run.
        if (m_thread)
            WaitForSingleObject(m_opened, 10'000);
    }
    ~ClipboardHolder()
    {
        release();
        CloseHandle(m_opened);
        CloseHandle(m_release);
    }
    ClipboardHolder(const ClipboardHolder &) = delete;
    ClipboardHolder &operator=(const ClipboardHolder &) = delete;

    // Set by the thread before it signals m_opened, read after the wait.
    bool holding() const { return m_holding; }

    void release()
    {
        if (!m_thread)
            return;
        SetEvent(m_release);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }

private:
    static DWORD WINAPI hold(void *parameter)
    {
        auto *self = static_cast<ClipboardHolder *>(parameter);
        self->m_holding = OpenClipboard(nullptr) != FALSE;
        SetEvent(self->m_opened);
        WaitForSingleObject(self->m_release, INFINITE);
        if (self->m_holding)
            CloseClipboard();
        return 0;
    }

    HANDLE m_opened;
    HANDLE m_release;
    bool m_holding = false;
    HANDLE m_thread;
};

// The clipboard's CF_UNICODETEXT exactly as stored: up to its terminating
// NUL, which must lie inside the block. Nothing when there is none.
std::optional<std::wstring> clipboardText(HWND owner)
{
    if (!OpenClipboard(owner))
        throw Failure{__LINE__, "cannot open the clipboard to read it back"};
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
        if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::wstring_view stored(chars, capacity);
            const size_t end = stored.find(L'\0');
            if (end != std::wstring_view::npos)
                text = std::wstring(stored.substr(0, end));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Payment details as the window copies them: Vietnamese in composed form,
// bullets, and a CR LF after every line.
const std::wstring kPaymentText = L"* Tài Khoản Ngân Hàng Việt Nam *\r\n"
                                  L"CTK: Nguyễn Văn Thành\r\n"
                                  L"\u2022 Vietcombank: 0123456789\r\n"
                                  L"\u2022 MB Bank: 0001234567890\r\n"
                                  L"\u2022 Momo Pay: 0901.234.567\r\n"
                                  L"Hotline: 090.1234.567\r\n";

void writesVietnameseTextExactly()
{
    // "ệ" must stay one precomposed code unit, U+1EC7.
    CHECK(kPaymentText.find(L'\u1EC7') != std::wstring::npos);
    const OwnerWindow owner;
    CHECK_EQUAL(writeClipboardText(owner, kPaymentText), std::optional<std::wstring>());
    CHECK_EQUAL(clipboardText(owner), std::optional<std::wstring>(kPaymentText));
}

void writesTheEmptyText()
{
    const OwnerWindow owner;
    CHECK_EQUAL(writeClipboardText(owner, kPaymentText), std::optional<std::wstring>());
    CHECK_EQUAL(writeClipboardText(owner, L""), std::optional<std::wstring>());
    CHECK_EQUAL(clipboardText(owner), std::optional<std::wstring>(L""));
}

void replacesEverythingTheClipboardHeld()
{
    const OwnerWindow owner;
    const UINT otherFormat = RegisterClipboardFormatW(L"ShopHelperTestFormat");
    CHECK(otherFormat != 0);
    CHECK(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    if (!SetClipboardData(otherFormat, block))
        GlobalFree(block);
    CloseClipboard();
    CHECK(IsClipboardFormatAvailable(otherFormat));

    CHECK_EQUAL(writeClipboardText(owner, L"hotline"), std::optional<std::wstring>());
    CHECK(!IsClipboardFormatAvailable(otherFormat));
    CHECK_EQUAL(clipboardText(owner), std::optional<std::wstring>(L"hotline"));
}

void clipboardHeldElsewhereGivesTheSystemsText()
{
    const OwnerWindow owner;
    CHECK_EQUAL(writeClipboardText(owner, L"before"), std::optional<std::wstring>());

    ClipboardHolder holder;
    CHECK(holder.holding());
    const std::optional<std::wstring> error = writeClipboardText(owner, L"after");
    CHECK(error.has_value());
    const std::wstring prefix = L"Cannot open clipboard: ";
    CHECK(error->starts_with(prefix));
    const std::wstring systemText = error->substr(prefix.size());
    CHECK(!systemText.empty());
    CHECK(systemText.find_last_not_of(L" \t\r\n") == systemText.size() - 1);
    // Windows refuses a clipboard that another thread has open with
    // ERROR_ACCESS_DENIED.
    CHECK_EQUAL(systemText, systemErrorText(ERROR_ACCESS_DENIED));

    holder.release();
    CHECK_EQUAL(clipboardText(owner), std::optional<std::wstring>(L"before"));
}

void writesAgainOnceTheOtherHolderLetsGo()
{
    const OwnerWindow owner;
    ClipboardHolder holder;
    CHECK(holder.holding());
    CHECK(writeClipboardText(owner, L"first try").has_value());
    holder.release();
    CHECK_EQUAL(writeClipboardText(owner, kPaymentText), std::optional<std::wstring>());
    CHECK_EQUAL(clipboardText(owner), std::optional<std::wstring>(kPaymentText));
}

void systemTextEndsWithoutLineBreak()
{
    const std::wstring text = systemErrorText(ERROR_ACCESS_DENIED);
    CHECK(!text.empty());
    CHECK(text.back() != L'\n' && text.back() != L'\r' && text.back() != L' ');
    // A code with the customer bit set has no system text.
    CHECK_EQUAL(systemErrorText(0x20001234), std::wstring());
}

void shellLinkIsBuiltIn()
{
    // Calling it would start a browser; that it links is what can be
    // checked without one.
    void (*volatile open)(HWND, std::wstring_view) = &openLinkWithShell;
    CHECK(open != nullptr);
}

// The version the build gave the resource script.
const std::wstring kResourceVersion = L"" SHOP_HELPER_TEST_VERSION;

BOOL CALLBACK addResourceName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    reinterpret_cast<std::vector<std::wstring> *>(names)->push_back(
        IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
}

std::vector<std::wstring> manifestResourceNames()
{
    std::vector<std::wstring> names;
    EnumResourceNamesW(nullptr, RT_MANIFEST, addResourceName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

void embedsTheManifestOnce()
{
    // One manifest, as resource 1: a second one, from a toolchain's default,
    // would make the loader's choice depend on the linker.
    CHECK_EQUAL(manifestResourceNames(), std::vector<std::wstring>{L"1"});
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    CHECK(found != nullptr);
    const auto *data = static_cast<const char *>(LockResource(LoadResource(nullptr, found)));
    const std::string_view manifest(data, SizeofResource(nullptr, found));
    CHECK(manifest.starts_with("<?xml"));
    CHECK(manifest.find("PerMonitorV2") != std::string_view::npos);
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

void loaderReadsTheDpiSettings()
{
    CHECK_EQUAL(
        manifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
        std::optional<std::wstring>(L"PerMonitorV2, PerMonitor"));
    CHECK_EQUAL(
        manifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
        std::optional<std::wstring>(L"true/pm"));
}

void loadsCommonControls6()
{
    // Without the dependency in the manifest the loader picks the old
    // comctl32 in the system folder; with it, the one in the version 6
    // side-by-side assembly.
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    CHECK(controls != nullptr);
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(controls, path, MAX_PATH);
    std::wstring lowered(path, length);
    CharLowerBuffW(lowered.data(), DWORD(lowered.size()));
    FreeLibrary(controls);
    CHECK(lowered.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.")
          != std::wstring::npos);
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

void embedsTheIconInEverySize()
{
    HRSRC found = FindResourceW(nullptr, L"IDI_ICON1", RT_GROUP_ICON);
    CHECK(found != nullptr);
    const auto *header =
        static_cast<const IconGroupHeader *>(LockResource(LoadResource(nullptr, found)));
    CHECK(header != nullptr);
    const auto *entries = reinterpret_cast<const IconGroupEntry *>(header + 1);
    std::vector<unsigned> sizes;
    for (WORD i = 0; i < header->count; ++i)
        sizes.push_back(entries[i].width == 0 ? 256u : entries[i].width);
    CHECK_EQUAL(sizes, (std::vector<unsigned>{16, 24, 32, 48, 256}));

    for (const unsigned size : sizes) {
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, int(size),
                                 int(size), 0);
        CHECK(icon != nullptr);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

void carriesTheVersion()
{
    wchar_t path[MAX_PATH];
    CHECK(GetModuleFileNameW(nullptr, path, MAX_PATH) > 0);
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    CHECK(size > 0);
    std::vector<char> info(size);
    CHECK(GetFileVersionInfoW(path, 0, size, info.data()));

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    CHECK(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    const std::wstring version = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"."
                                 + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"."
                                 + std::to_wstring(HIWORD(fixed->dwFileVersionLS));
    CHECK_EQUAL(version, kResourceVersion);
    CHECK_EQUAL(LOWORD(fixed->dwFileVersionLS), 0u);
    CHECK_EQUAL(fixed->dwFileType, DWORD(VFT_APP));

    wchar_t *text = nullptr;
    CHECK(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion",
                         reinterpret_cast<void **>(&text), &length));
    CHECK_EQUAL(std::wstring(text), kResourceVersion);
    CHECK(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\OriginalFilename",
                         reinterpret_cast<void **>(&text), &length));
    CHECK_EQUAL(std::wstring(text), std::wstring(L"shop-helper.exe"));
}

struct Case
{
    const char *name;
    void (*run)();
};

const Case kCases[] = {
    {"clipboard: Vietnamese text with CR LF comes back exactly", writesVietnameseTextExactly},
    {"clipboard: the empty text is written as an empty text", writesTheEmptyText},
    {"clipboard: a write replaces every format held before", replacesEverythingTheClipboardHeld},
    {"clipboard: held open by another thread, the write reports the system's text",
     clipboardHeldElsewhereGivesTheSystemsText},
    {"clipboard: once the other thread lets go, a write succeeds",
     writesAgainOnceTheOtherHolderLetsGo},
    {"clipboard: the system's text ends without a line break", systemTextEndsWithoutLineBreak},
    {"shell: openLinkWithShell is linked in", shellLinkIsBuiltIn},
    {"resources: one manifest, as resource 1", embedsTheManifestOnce},
    {"resources: the loader reads the manifest's DPI awareness", loaderReadsTheDpiSettings},
    {"resources: the manifest brings common controls 6", loadsCommonControls6},
    {"resources: the icon IDI_ICON1 in 16, 24, 32, 48 and 256 pixels", embedsTheIconInEverySize},
    {"resources: version information", carriesTheVersion},
};

} // namespace

int main()
{
    // Plain "\n" line ends, so that the closing line reads the same to
    // whatever parses it on the Linux side of Wine.
    _setmode(_fileno(stdout), _O_BINARY);
    int passed = 0;
    int failed = 0;
    for (const Case &c : kCases) {
        try {
            c.run();
            std::printf("PASS %s\n", c.name);
            ++passed;
        } catch (const Failure &failure) {
            std::printf("FAIL %s\n     line %d: %s\n", c.name, failure.line, failure.what.c_str());
            ++failed;
        } catch (const std::exception &exception) {
            std::printf("FAIL %s\n     %s\n", c.name, exception.what());
            ++failed;
        }
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
