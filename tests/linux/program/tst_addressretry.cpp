// The address that comes when the network does: the program started as a
// person starts it, at log-on, before its address service answers, on a
// real X server. What the address box holds is read as the person reads
// it, through "Copy ip" and the clipboard; what the program sends is
// counted at the service.
#include "closedloopbackport.h"
#include "loopbackhttpserver.h"
#include "startedprogram.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

const QByteArray AddressAnswer = R"({"ip":"203.0.113.7"})";
const QString Address = QStringLiteral("203.0.113.7");

// Where the parts are, in the window's own pixels (the form's design at
// 96 DPI): "Copy ip" and the address box, in the address row.
constexpr int CopyIpX = 279;
constexpr int AddressBoxX = 130;
constexpr int AddressRowY = 61;

// A click at a point of the window, as the person's mouse makes it.
void clickAt(const QString &window, int x, int y)
{
    xClient(QStringLiteral("xdotool"), {"mousemove", "--window", window, QString::number(x),
                                        QString::number(y), "click", "1"});
}

// What the address box holds: "Copy ip" clicked, the clipboard read by
// another program.
QString addressBoxText(const QString &window)
{
    clickAt(window, CopyIpX, AddressRowY);
    QProcess clip;
    clip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
    if (!clip.waitForFinished(5000))
        clip.kill();
    return QString::fromUtf8(clip.readAllStandardOutput());
}

// Reads the box until it holds `text` or `limitMs` has passed; whether it
// did.
bool addressBoxComesToHold(const QString &window, const QString &text, qint64 limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < limitMs) {
        if (addressBoxText(window) == text)
            return true;
        QThread::msleep(200);
    }
    return false;
}

// The program's window once it is shown, as its X window's number.
QString shownWindow()
{
    QStringList windows;
    QElapsedTimer waited;
    waited.start();
    while (windows.isEmpty() && waited.elapsed() < 15'000) {
        QThread::msleep(50);
        windows = programWindows();
    }
    return windows.value(0);
}

ScriptedReply addressReply()
{
    return ScriptedReply::response(200, "application/json", AddressAnswer);
}

} // namespace

class TestAddressRetry : public QObject
{
    Q_OBJECT

private slots:
    void theAddressComesOnceTheServiceAnswers_data();
    void theAddressComesOnceTheServiceAnswers();
    void textTypedBeforeTheServiceCameStays();
};

void TestAddressRetry::theAddressComesOnceTheServiceAnswers_data()
{
    QTest::addColumn<int>("serviceAfterMs"); // after the program's start; 0: there before it
    QTest::addColumn<QList<ScriptedReply>>("replies");
    QTest::addColumn<int>("requests");
    // How long after the address came the service is watched for another
    // request: past the moment the next ask would come if the program kept
    // asking, 2 s, 4 s or 8 s after the last one.
    QTest::addColumn<int>("quietMs");

    // Asked at start (refused), 2 s later (refused), then 4 s after that,
    // when the service has come.
    QTest::newRow("no service at start, one 4 s later")
        << 4000 << QList<ScriptedReply>{addressReply()} << 1 << 10'000;
    QTest::newRow("a 404 at start, then the address")
        << 0
        << QList<ScriptedReply>{ScriptedReply::response(404, "text/plain", "not yet"),
                                addressReply()}
        << 2 << 6000;
    QTest::newRow("the address at start: asked once")
        << 0 << QList<ScriptedReply>{addressReply()} << 1 << 4000;
}

void TestAddressRetry::theAddressComesOnceTheServiceAnswers()
{
    QFETCH(int, serviceAfterMs);
    QFETCH(QList<ScriptedReply>, replies);
    QFETCH(int, requests);
    QFETCH(int, quietMs);

    const quint16 port = closedLoopbackPort();
    QVERIFY(port != 0);
    std::unique_ptr<LoopbackHttpServer> service;
    if (serviceAfterMs == 0) {
        service = std::make_unique<LoopbackHttpServer>(replies, port);
        QVERIFY(service->isListening());
    }

    QTemporaryDir runtime;
    QElapsedTimer sinceStart;
    sinceStart.start();
    StartedProgram program(QStringLiteral("http://127.0.0.1:%1/json").arg(port), runtime.path());
    QVERIFY(program.started());
    const QString window = shownWindow();
    QVERIFY2(!window.isEmpty(), qPrintable(program.state()));

    if (!service) {
        QThread::msleep(ulong(qMax<qint64>(0, serviceAfterMs - sinceStart.elapsed())));
        service = std::make_unique<LoopbackHttpServer>(replies, port);
        QVERIFY(service->isListening());
    }
    QVERIFY2(addressBoxComesToHold(window, Address, 10'000),
             qPrintable(u"the box holds '"_qs + addressBoxText(window) + u"'"_qs));
    QCOMPARE(service->requests().size(), requests);

    // No request follows.
    QThread::msleep(ulong(quietMs));
    QCOMPARE(service->requests().size(), requests);
    QCOMPARE(addressBoxText(window), Address);
}

void TestAddressRetry::textTypedBeforeTheServiceCameStays()
{
    const quint16 port = closedLoopbackPort();
    QVERIFY(port != 0);
    QTemporaryDir runtime;
    QElapsedTimer sinceStart;
    sinceStart.start();
    StartedProgram program(QStringLiteral("http://127.0.0.1:%1/json").arg(port), runtime.path());
    QVERIFY(program.started());
    const QString window = shownWindow();
    QVERIFY2(!window.isEmpty(), qPrintable(program.state()));

    // The person clicks into the empty box and types.
    const QString typed = QStringLiteral("typed by hand");
    xClient(QStringLiteral("xdotool"), {"windowfocus", "--sync", window});
    clickAt(window, AddressBoxX, AddressRowY);
    xClient(QStringLiteral("xdotool"), {"type", "--delay", "20", typed});
    QVERIFY(addressBoxComesToHold(window, typed, 5000));

    // The service comes 4 s after the start, or once the text is in: the
    // program would have asked it 6 s after its start and put the address
    // in the box.
    QThread::msleep(ulong(qMax<qint64>(0, 4000 - sinceStart.elapsed())));
    const LoopbackHttpServer service(addressReply(), LoopbackHttpServer::Family::IPv4, port);
    QVERIFY(service.isListening());
    QThread::msleep(ulong(qMax<qint64>(2000, 8000 - sinceStart.elapsed())));

    QCOMPARE(addressBoxText(window), typed);
    QCOMPARE(service.requests().size(), 0);
}

QTEST_GUILESS_MAIN(TestAddressRetry)
#include "tst_addressretry.moc"
