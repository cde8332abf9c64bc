#include "programstart.h"

#include "desktoplinkopener.h"
#include "processhttpclient.h"
#include "programicon.h"
#include "qtclipboardwriter.h"
#include "sessionclaim.h"
#include "systemservices.h"
#include "tform1.h"
#include "visualstyle.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QStandardPaths>

namespace {

// The session the window belongs to: the display it is shown on.
std::string displayName()
{
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    return (wayland.isEmpty() ? qgetenv("DISPLAY") : wayland).toStdString();
}

} // namespace

int runProgram(int &argc, char **argv, const QString &addressServiceUrl)
{
    // One window per session: a later start asks the first to come forward
    // and ends here, before any lookup.
    SessionClaim::Outcome claimed = SessionClaim::Outcome::Unclaimed;
    const std::unique_ptr<SessionClaim> claim = SessionClaim::claim(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString(),
        displayName(), &claimed);
    if (claimed == SessionClaim::Outcome::AskedTheFirst)
        return 0;

    // The lookup's helper loads libcurl and makes its GET on the second
    // core while the application object connects to the display and the
    // window is built; the window's lookup then takes that answer.
    const std::string url = addressServiceUrl.toStdString();
    const std::string helper = ProcessHttpClient::installedHelper();
    const std::shared_ptr<ProcessHttpClient::Exchange> early =
        ProcessHttpClient::startEarly(helper, url);
    QApplication app(argc, argv);

    // A missing look is reported by trySetStyle itself; the window then
    // simply keeps the system look.
    VisualStyle::trySetStyle(QStringLiteral("Onyx Blue"));

    const SystemServices system;
    QtClipboardWriter clipboard;
    DesktopLinkOpener links;
    // Construction includes the address lookup, so the window first shows
    // with the address already in place.
    TForm1 Form1(
        system.forForm(
            url, [helper, early] { return std::make_unique<ProcessHttpClient>(helper, early); }),
        clipboard, links);

    // The picture, application-wide so that every later window and box
    // carries it too, follows the window's first frame: the window manager
    // shows it, the frame does not need it.
    setProgramIconAfterFirstPaint(Form1);

    std::unique_ptr<QSocketNotifier> asks;
    if (claim) {
        asks = std::make_unique<QSocketNotifier>(claim->socket(), QSocketNotifier::Read);
        QObject::connect(asks.get(), &QSocketNotifier::activated, &Form1, [&claim, &Form1] {
            if (claim->takeAsks())
                Form1.bringToFront();
        });
    }

    Form1.show();
    return QApplication::exec();
}
