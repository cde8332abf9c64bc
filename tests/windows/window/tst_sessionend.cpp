// The program closes when the session ends, and when an installer's Restart
// Manager closes it to replace its file: the real program, started here as
// a child, asked as Windows asks a program's window.
#include "emulation.h"

#include <windows.h>

#include <doctest/doctest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The program, found from the test's own folder.
std::wstring programPath()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    REQUIRE((length > 0 && length < MAX_PATH));
    std::wstring folder(path, length);
    folder.erase(folder.find_last_of(L'\\') + 1);
    std::wstring relative = L"" SHOP_HELPER_PROGRAM_FROM_TEST;
    for (wchar_t &c : relative) {
        if (c == L'/')
            c = L'\\';
    }
    return folder + relative;
}

struct FormSearch
{
    DWORD process;
    HWND found = nullptr;
};

BOOL CALLBACK findShownForm(HWND window, LPARAM parameter)
{
    auto *search = reinterpret_cast<FormSearch *>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (process == search->process && std::wstring_view(name) == L"TForm1"
        && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The program started as a person starts it, once its window is shown;
// ended by force with the object if it still runs then.
class RunningProgram
{
public:
    RunningProgram()
    {
        const std::wstring program = programPath();
        std::wstring commandLine = L"\"" + program + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        REQUIRE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &m_process));
        // Its lookup is refused at once (nothing listens where its profile
        // sends it), and the window shows soon after.
        FormSearch search{m_process.dwProcessId};
        for (int attempt = 0; attempt < 600 && !search.found; ++attempt) {
            if (WaitForSingleObject(m_process.hProcess, 100) == WAIT_OBJECT_0)
                break;
            EnumWindows(findShownForm, reinterpret_cast<LPARAM>(&search));
        }
        form = search.found;
        REQUIRE(form != nullptr);
        // Asked only once its thread waits for messages, as a person's
        // session asks a program that has long been up: until then the
        // system may take the busy start for a hung window and not ask it
        // at all. In the emulated 32-bit system the start takes seconds.
        REQUIRE(WaitForInputIdle(m_process.hProcess, 60'000) == 0);
    }
    ~RunningProgram()
    {
        if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0) {
            TerminateProcess(m_process.hProcess, 1);
            WaitForSingleObject(m_process.hProcess, 10'000);
        }
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    HANDLE process() const { return m_process.hProcess; }

    // The answer of the program's window to a message sent as the system
    // sends it, within the 5 s that Windows waits for one before it tells
    // the person that the program holds up the end of the session. In the
    // emulated system, where a program's work takes many times as long,
    // the bound only proves that the answer comes; and the system's own
    // judgement of a busy program there (no message fetched for 5 s) is
    // left out, as it would refuse to ask a program that is merely slow.
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        const bool emulated = underEmulation();
        const UINT flags = emulated ? SMTO_NORMAL : SMTO_ABORTIFHUNG;
        const UINT limitMs = emulated ? 60'000 : 5'000;
        DWORD_PTR answer = 0;
        const auto began = std::chrono::steady_clock::now();
        const LRESULT sent =
            SendMessageTimeoutW(form, message, wParam, lParam, flags, limitMs, &answer);
        if (sent == 0) {
            const DWORD error = GetLastError();
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - began);
            DWORD code = 0;
            GetExitCodeProcess(m_process.hProcess, &code);
            FAIL_CHECK("message " << message << " was not answered (error " << error << ", after "
                                  << waited.count() << " ms); the program's exit code: " << code
                                  << (code == STILL_ACTIVE ? std::string(" (still running)")
                                                           : std::string()));
        }
        return static_cast<LRESULT>(answer);
    }

    // The exit code once it has ended within `limit`; nothing while it runs.
    std::optional<DWORD> endsWithin(std::chrono::milliseconds limit) const
    {
        if (WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(limit.count()))
            != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }

    HWND form = nullptr;

private:
    PROCESS_INFORMATION m_process{};
};

} // namespace

TEST_CASE("the end of the session closes the window and ends the program at once")
{
    struct Row
    {
        std::string name;
        LPARAM reason;
    };
    const std::vector<Row> rows{
        // What the Restart Manager sends for an installer that must replace
        // the program's file.
        {"closed for an installer", ENDSESSION_CLOSEAPP},
        {"a log-off", static_cast<LPARAM>(ENDSESSION_LOGOFF)},
        {"a shutdown", 0},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        const RunningProgram program;

        // Registered to be started again when an installer closed it, and
        // only then. Wine 8 keeps no registration and answers E_NOTIMPL;
        // run-e2e.sh reads the call from Wine's own report of it instead.
        wchar_t command[RESTART_MAX_CMD_LINE] = {};
        DWORD size = RESTART_MAX_CMD_LINE;
        DWORD flags = 0;
        const HRESULT restart =
            GetApplicationRestartSettings(program.process(), command, &size, &flags);
        if (restart != E_NOTIMPL) {
            CHECK(restart == S_OK);
            CHECK(flags == (RESTART_NO_CRASH | RESTART_NO_HANG | RESTART_NO_REBOOT));
            CHECK(std::wstring(command).empty());
        }

        CHECK(program.send(WM_QUERYENDSESSION, 0, row.reason) == TRUE);
        program.send(WM_ENDSESSION, TRUE, row.reason);
        // The window is gone by the time the message has been answered, and
        // the program ends at once: within a second, far from the seconds
        // that Windows gives a program before it ends it by force.
        CHECK(!IsWindow(program.form));
        CHECK(program.endsWithin(1s) == std::optional<DWORD>(0));
    }
}

TEST_CASE("a session end that is called off leaves the window open")
{
    const RunningProgram program;
    CHECK(program.send(WM_QUERYENDSESSION, 0, 0) == TRUE);
    program.send(WM_ENDSESSION, FALSE, 0);
    CHECK(!program.endsWithin(500ms));
    CHECK(IsWindowVisible(program.form));
    // It still closes as ever.
    PostMessageW(program.form, WM_CLOSE, 0, 0);
    CHECK(program.endsWithin(10s) == std::optional<DWORD>(0));
}
