// The program's start-up, step for step as app/main.cpp does it, against the
// address service named by the argument url=..., with a timestamp after each
// step. Modes besides those of ProbeRun:
//   split   times two lookups of its own before building the window, so the
//           runner can tell the lookup's share from the window's;
//   notice  times "Flash" against the pauses it is made of.
#include "clickablelabel.h"
#include "httpclient.h"
#include "probereport.h"
#include "proberun.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "systemservices.h"
#include "textcodec.h"
#include "tform1.h"
#include "visualstyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>

#include <functional>

namespace {

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One notice is six 50 ms pauses between seven lines.
void pausesOfOneNotice()
{
    for (int i = 0; i < 6; ++i)
        QThread::msleep(50);
}

void timeNotices(TForm1 &form, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        // Alternating which goes first keeps an order effect out of both.
        const auto click = [&form] { form.btnFlashClick(); };
        if (i % 2 == 0) {
            ProbeReport::value("notice.click_ms", millisecondsOf(click));
            ProbeReport::value("notice.pauses_ms", millisecondsOf(pausesOfOneNotice));
        } else {
            ProbeReport::value("notice.pauses_ms", millisecondsOf(pausesOfOneNotice));
            ProbeReport::value("notice.click_ms", millisecondsOf(click));
        }
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    ProbeReport::stamp("main");
    QApplication app(argc, argv);
    ProbeReport::stamp("application");
    ProbeRun probeRun;
    const QString url = probeRun.argument(QStringLiteral("url"));

    VisualStyle::trySetStyle(QStringLiteral("Onyx Blue"));
    ProbeReport::stamp("style");
    ProbeReport::value("clock.has_seconds",
                       QLocale().timeFormat(QLocale::LongFormat).contains(u's') ? 1 : 0);

    if (probeRun.mode() == u"split") {
        // The first call pays for libcurl's global set-up, as the window's
        // call does at start; the second is what the window's call then
        // costs on top of building the parts.
        const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
        const auto lookUp = [&url, &regional] {
            const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
            const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
            GetPublicIP({*http, *codec, *regional}, url.toStdString());
        };
        ProbeReport::value("lookup.cold_ms", millisecondsOf(lookUp));
        ProbeReport::value("lookup.warm_ms", millisecondsOf(lookUp));
    }

    ProbeReport::stamp("before_build");
    TForm1 Form1(url);
    ProbeReport::stamp("built");

    std::function<void()> afterFirstFrame;
    if (probeRun.mode() == u"notice") {
        const int rounds =
            probeRun.argument(QStringLiteral("rounds"), QStringLiteral("15")).toInt();
        afterFirstFrame = [&Form1, rounds] {
            timeNotices(Form1, rounds);
            QCoreApplication::quit();
        };
    }
    probeRun.watch(&Form1, Form1.LabelTime, afterFirstFrame);
    Form1.show();
    ProbeReport::stamp("shown");
    return QApplication::exec();
}
