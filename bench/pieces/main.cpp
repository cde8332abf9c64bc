// The floor window with pieces of the program's start-up added, named by
// the argument pieces=... (comma-separated, none by default), each done the
// way the program does it:
//   icon    the program's picture as the application's window icon, set
//           once the native window exists;
//   look    the Onyx Blue look;
//   lookup  libcurl preloaded first thing, then the address lookup while
//           the window is built, its answer put in the address box.
// Run beside the floor and the program, each piece's cost over this
// program without pieces tells where the program's start-up goes.
#include "floorwindow.h"
#include "httpclient.h"
#include "httpclientpreload.h"
#include "probereport.h"
#include "proberun.h"
#include "programicon.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "starttrace.h"
#include "systemservices.h"
#include "textcodec.h"
#include "visualstyle.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Arguments are wanted before the application object exists.
std::string argumentValue(int argc, char *argv[], const char *key)
{
    const std::size_t length = std::strlen(key);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], key, length) == 0 && argv[i][length] == '=')
            return argv[i] + length + 1;
    }
    return {};
}

bool hasPiece(const std::string &pieces, const std::string &piece)
{
    return (',' + pieces + ',').find(',' + piece + ',') != std::string::npos;
}

} // namespace

int main(int argc, char *argv[])
{
    ProbeReport::stamp("main");
    StartTrace::listen([](const char *moment) { ProbeReport::stamp(moment); });
    const std::string pieces = argumentValue(argc, argv, "pieces");
    const std::string url = argumentValue(argc, argv, "url");

    if (hasPiece(pieces, "lookup"))
        preloadSystemHttpClient(url);
    QApplication app(argc, argv);
    ProbeReport::stamp("application");
    ProbeRun probeRun;
    if (hasPiece(pieces, "look"))
        VisualStyle::trySetStyle(QStringLiteral("Onyx Blue"));
    ProbeReport::stamp("look");

    FloorWindow window;
    if (hasPiece(pieces, "lookup")) {
        // As the window's creation does it: the regional settings read once,
        // the client and the codec made for the call and released after it.
        const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
        StartTrace::mark("lookup_begin");
        const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
        const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
        const std::u16string address = GetPublicIP({*http, *codec, *regional}, url);
        window.addressBox()->setText(QStringView(address).toString());
        StartTrace::mark("lookup_end");
    }
    ProbeReport::stamp("window");
    // As runProgram does it: the picture follows the first frame. The
    // probe's watch comes second, as the program's beforeShow does, and is
    // therefore told of the first paint first.
    if (hasPiece(pieces, "icon"))
        setProgramIconAfterFirstPaint(window);
    probeRun.watch(&window, window.clockLine());
    window.show();
    ProbeReport::stamp("shown");
    return QApplication::exec();
}
