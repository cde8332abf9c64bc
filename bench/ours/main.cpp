// The program's own start-up (runProgram, as main() calls it) against the
// address service named by the argument url=..., with its marks on the way
// timestamped. Modes besides those of ProbeRun:
//   notice  times "Flash" against the pauses it is made of.
#include "clickablelabel.h"
#include "probereport.h"
#include "proberun.h"
#include "programstart.h"
#include "starttrace.h"
#include "tform1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstring>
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

// The service's address is wanted before the application object exists.
QString urlArgument(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "url=", 4) == 0)
            return QString::fromLocal8Bit(argv[i] + 4);
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    ProbeReport::stamp("main");
    StartTrace::listen([](const char *moment) { ProbeReport::stamp(moment); });

    const auto beforeShow = [](TForm1 &form) {
        // The window owns the probe, so both go before the application object.
        auto *probeRun = new ProbeRun(&form);
        std::function<void()> afterFirstFrame;
        if (probeRun->mode() == u"notice") {
            const int rounds =
                probeRun->argument(QStringLiteral("rounds"), QStringLiteral("15")).toInt();
            afterFirstFrame = [&form, rounds] {
                timeNotices(form, rounds);
                QCoreApplication::quit();
            };
        }
        probeRun->watch(&form, form.LabelTime, afterFirstFrame);
    };
    return runProgram(argc, argv, urlArgument(argc, argv), beforeShow);
}
