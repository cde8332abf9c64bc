// A link handed to the shell as the window's link actions do. Under Wine the
// shell passes an https link to the desktop's opener, xdg-open; the test
// runs with a recording xdg-open first on PATH (see CMakeLists.txt), which
// writes each link it is given to a file instead of opening a browser.
#include "doctestprinting.h"
#include "messageonlywindow.h"
#include "shelllink.h"
#include "shopprofile.h"

#include <doctest/doctest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string environment(const char *name)
{
    char value[4096] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, DWORD(sizeof value));
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// Wine's drive Z: is the Unix root.
std::string windowsPath(std::string unixPath)
{
    for (char &c : unixPath) {
        if (c == '/')
            c = '\\';
    }
    return "Z:" + unixPath;
}

std::string readAll(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out += char(c); // the links are ASCII
    return out;
}

} // namespace

TEST_CASE("the shop's links reach the desktop's opener")
{
    const std::string log = environment("SHOP_HELPER_OPENED_LINKS");
    REQUIRE_FALSE(log.empty());
    const std::string logPath = windowsPath(log);
    DeleteFileA(logPath.c_str());
    const MessageOnlyWindow owner;

    std::string expected;
    for (std::u16string_view link : {ShopProfile::ShopSiteLink, ShopProfile::UsbFileLink}) {
        openLinkWithShell(owner.handle(), link);
        expected += utf8(link) + '\n';
        // Wine starts the opener as a process of its own, a little later.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (readAll(logPath) != expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        CHECK(readAll(logPath) == expected);
    }
    DeleteFileA(logPath.c_str());
}
