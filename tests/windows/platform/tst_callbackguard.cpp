// Functions that the system calls end every exception at their own edge:
// a window procedure called by user32, a subclass procedure called through
// comctl32, a COM method called through oleaut32 and a thread routine
// started by kernel32, each throwing from inside its guard, as the
// program's own do.
#include "callbackguard.h"

#include <commctrl.h>
#include <oleauto.h>

#include <doctest/doctest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What a guarded body throws.
struct Fault
{
    std::string_view name;
    std::function<void()> raise;
};

const std::vector<Fault> &faults()
{
    static const std::vector<Fault> rows{
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"a standard exception", [] { throw std::runtime_error("thrown"); }},
        {"something that is no exception class", [] { throw 42; }},
    };
    return rows;
}

// The fault the guarded callbacks below raise; none when empty.
std::function<void()> raise;

void raiseIfAsked()
{
    if (raise)
        raise();
}

constexpr UINT WM_THROWAWAY = WM_APP + 1;

// A window procedure that throws while it handles WM_SETTEXT or
// WM_THROWAWAY, before doing anything else.
LRESULT CALLBACK throwingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return callbackGuard(
        [&]() -> LRESULT {
            if (message == WM_SETTEXT || message == WM_THROWAWAY)
                raiseIfAsked();
            return message == WM_THROWAWAY ? 1 : DefWindowProcW(window, message, wParam, lParam);
        },
        [&] { return DefWindowProcW(window, message, wParam, lParam); });
}

LRESULT CALLBACK throwingSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR)
{
    return callbackGuard(
        [&]() -> LRESULT {
            if (message == WM_SETTEXT)
                raiseIfAsked();
            return DefSubclassProc(window, message, wParam, lParam);
        },
        [&] { return DefSubclassProc(window, message, wParam, lParam); });
}

DWORD WINAPI throwingThread(void *)
{
    return callbackGuard(
        []() -> DWORD {
            raiseIfAsked();
            return 0;
        },
        []() -> DWORD { return 1; });
}

// A COM object with one method of its own after IUnknown's three.
class Thrower
{
public:
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **object)
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    virtual ULONG STDMETHODCALLTYPE AddRef() { return 1; }
    virtual ULONG STDMETHODCALLTYPE Release() { return 1; }
    virtual HRESULT STDMETHODCALLTYPE Run()
    {
        return comMethodGuard([] {
            raiseIfAsked();
            return S_OK;
        });
    }
    virtual ~Thrower() = default;
};

// Thrower::Run called as a COM client's call reaches it, through oleaut32's
// DispCallFunc, by its place in the interface.
HRESULT callRun(Thrower &object)
{
    VARIANT result;
    VariantInit(&result);
    const HRESULT called =
        DispCallFunc(&object, 3 * sizeof(void *), CC_STDCALL, VT_I4, 0, nullptr, nullptr, &result);
    REQUIRE(called == S_OK);
    return static_cast<HRESULT>(result.lVal);
}

struct WindowClass
{
    WindowClass()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = throwingWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = Name;
        REQUIRE(RegisterClassExW(&windowClass) != 0);
    }
    ~WindowClass() { UnregisterClassW(Name, GetModuleHandleW(nullptr)); }
    static constexpr const wchar_t *Name = L"ThrowingWindow";
};

std::wstring textOf(HWND window)
{
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

// The fault raised for the length of a row, and none after it.
class Raising
{
public:
    explicit Raising(const Fault &fault) { raise = fault.raise; }
    ~Raising() { raise = nullptr; }
    Raising(const Raising &) = delete;
    Raising &operator=(const Raising &) = delete;
};

} // namespace

TEST_CASE("an exception in a window procedure ends in the message's default handling")
{
    const WindowClass registered;
    for (const Fault &fault : faults()) {
        INFO(fault.name);
        // Message-only, as these tests run with no display.
        HWND window = CreateWindowExW(0, WindowClass::Name, L"before", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        REQUIRE(window != nullptr);
        {
            const Raising raising(fault);
            // Sent: the procedure is called by user32 from SendMessage, and
            // DefWindowProc sets the text the body never got to.
            CHECK(SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"after")) == TRUE);
            CHECK(textOf(window) == L"after");
            // Posted: called from DispatchMessage; the default answer is 0.
            REQUIRE(PostMessageW(window, WM_THROWAWAY, 0, 0));
            MSG message;
            REQUIRE(PeekMessageW(&message, window, WM_THROWAWAY, WM_THROWAWAY, PM_REMOVE));
            CHECK(DispatchMessageW(&message) == 0);
        }
        // Without the fault the same message is the body's.
        CHECK(SendMessageW(window, WM_THROWAWAY, 0, 0) == 1);
        DestroyWindow(window);
    }
}

TEST_CASE("an exception in a subclass procedure ends in the next procedure's handling")
{
    for (const Fault &fault : faults()) {
        INFO(fault.name);
        HWND label = CreateWindowExW(0, L"Static", L"before", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        REQUIRE(label != nullptr);
        REQUIRE(SetWindowSubclass(label, throwingSubclassProc, 1, 0));
        {
            const Raising raising(fault);
            CHECK(SendMessageW(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"after")) == TRUE);
        }
        CHECK(textOf(label) == L"after");
        RemoveWindowSubclass(label, throwingSubclassProc, 1);
        DestroyWindow(label);
    }
}

TEST_CASE("an exception in a COM method ends as the method's failure")
{
    Thrower object;
    CHECK(callRun(object) == S_OK);
    struct Row
    {
        const Fault &fault;
        HRESULT result;
    };
    for (const Row row :
         {Row{faults()[0], E_OUTOFMEMORY}, Row{faults()[1], E_FAIL}, Row{faults()[2], E_FAIL}}) {
        INFO(row.fault.name);
        const Raising raising(row.fault);
        CHECK(callRun(object) == row.result);
    }
}

TEST_CASE("an exception in a thread routine ends the thread with its fallback code")
{
    const auto exitCode = [] {
        HANDLE thread = CreateThread(nullptr, 0, throwingThread, nullptr, 0, nullptr);
        REQUIRE(thread != nullptr);
        REQUIRE(WaitForSingleObject(thread, 10'000) == WAIT_OBJECT_0);
        DWORD code = STILL_ACTIVE;
        GetExitCodeThread(thread, &code);
        CloseHandle(thread);
        return code;
    };
    CHECK(exitCode() == 0);
    for (const Fault &fault : faults()) {
        INFO(fault.name);
        const Raising raising(fault);
        CHECK(exitCode() == 1);
    }
}
