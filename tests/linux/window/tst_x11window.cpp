// Runs against a real X server: what another program sees of the window
// and of the clipboard it writes.
#include "clipboardclicks.h"
#include "linkcatcher.h"
#include "programicon.h"
#include "qtclipboardwriter.h"
#include "shownwindow.h"
#include "tform1.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Runs an X client to its end while this process keeps serving the
// selection requests it makes.
QByteArray runXClient(const QString &program, const QStringList &arguments,
                      const QByteArray &input = {})
{
    QProcess client;
    // Waiting on the spy runs the event loop, which lets Qt answer an xclip that asks this process
    // for the clipboard. QProcess::waitForFinished would block that loop, and the two would wait
    // for each other until the time limit.
    QSignalSpy finished(&client, &QProcess::finished);
    client.start(program, arguments);
    // The text stands in for the client's output, so the caller's comparison fails with the reason
    // in its message.
    if (!client.waitForStarted(5000))
        return "<" + program.toUtf8() + " did not start>";
    // Null means no input was given. An empty array that is not null still closes the channel,
    // which a client reading to the end of its input needs.
    if (!input.isNull()) {
        client.write(input);
        client.closeWriteChannel();
    }
    // A client still running after 15 seconds is killed, and what it printed so far is returned
    // for the caller to judge.
    if (!finished.wait(15'000))
        client.kill();
    return client.readAllStandardOutput();
}

QByteArray clipboardAsAnotherProgramReadsIt()
{
    // The selection is named because xclip otherwise takes the primary one.
    return runXClient(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard")});
}

} // namespace

class TestX11Window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAsksToStayOnTopAtItsFixedSize();
    void windowManagerGetsThePictureOnceTheWindowIsDrawn();
    void clipboardActionsReachOtherPrograms_data();
    void clipboardActionsReachOtherPrograms();
    void anotherProgramTakingTheClipboardIsNoticed();
    void aRealDoubleClickActsOnce_data();
    void aRealDoubleClickActsOnce();

private:
    ShownWindow m_window;
};

void TestX11Window::initTestCase()
{
    // With another platform plugin winId() would not be an X window that xprop and xdotool can
    // find. A failure here keeps the other tests from running.
    QCOMPARE(QGuiApplication::platformName(), u"xcb");
}

// Runs before each test function and each data row, so every one starts with a newly opened
// window.
void TestX11Window::init()
{
    QVERIFY(m_window.open());
}

void TestX11Window::cleanup()
{
    m_window.close();
}

void TestX11Window::windowAsksToStayOnTopAtItsFixedSize()
{
    const QString id = QString::number(m_window->winId());
    const QString state =
        QString::fromUtf8(runXClient(QStringLiteral("xprop"), {"-id", id, "_NET_WM_STATE"}));
    QVERIFY2(state.contains(u"_NET_WM_STATE_ABOVE"), qPrintable(state));

    const QString hints =
        QString::fromUtf8(runXClient(QStringLiteral("xprop"), {"-id", id, "WM_NORMAL_HINTS"}));
    // Equal minimum and maximum sizes are how an X client tells the window manager that its size
    // is fixed.
    QVERIFY2(hints.contains(u"minimum size: 323 by 355"), qPrintable(hints));
    QVERIFY2(hints.contains(u"maximum size: 323 by 355"), qPrintable(hints));

    const QString name =
        QString::fromUtf8(runXClient(QStringLiteral("xprop"), {"-id", id, "_NET_WM_NAME"}));
    QVERIFY2(name.contains(m_window->windowTitle()), qPrintable(name));
}

void TestX11Window::windowManagerGetsThePictureOnceTheWindowIsDrawn()
{
    // The icon belongs to the application, not to one window, so it is cleared however the test
    // ends.
    const auto restore = qScopeGuard([] { QApplication::setWindowIcon(QIcon()); });
    // Creating and showing are separate steps here, so that setProgramIconAfterFirstPaint is
    // called before there is anything painted.
    m_window.create(refusedServiceUrl());
    setProgramIconAfterFirstPaint(*m_window);
    QVERIFY(m_window.show());

    // The first size's width and height show the picture arrived; xprop
    // says "not found" until it has.
    const QString id = QString::number(m_window->winId());
    const auto firstIconSize = [&id] {
        // _NET_WM_ICON is a list of 32-bit numbers that starts with the first picture's width and
        // height, which $0 and $1 print. xprop itself turns the escaped \\n into the line break
        // expected below.
        return QString::fromUtf8(
            runXClient(QStringLiteral("xprop"), {"-id", id, "-notype", "-f", "_NET_WM_ICON", "32c",
                                                 ": $0 x $1\\n", "_NET_WM_ICON"}));
    };
    QTRY_COMPARE(firstIconSize(), QStringLiteral("_NET_WM_ICON: 16 x 16\n"));
}

void TestX11Window::clipboardActionsReachOtherPrograms_data()
{
    ClipboardClicks::addColumnsAndRows();
}

void TestX11Window::clipboardActionsReachOtherPrograms()
{
    QFETCH(QString, panel);
    QFETCH(QString, addressBox);
    QFETCH(QStringList, clicks);
    QFETCH(QString, clipboard);

    QVERIFY(ClipboardClicks::run(*m_window, panel, addressBox, clicks));
    // Compared as bytes, so a stray line break or another encoding would show.
    QCOMPARE(clipboardAsAnotherProgramReadsIt(), clipboard.toUtf8());
}

void TestX11Window::anotherProgramTakingTheClipboardIsNoticed()
{
    QtClipboardWriter writer;
    QCOMPARE(writer.setText(QStringLiteral("ours")), std::nullopt);
    QVERIFY(QGuiApplication::clipboard()->ownsClipboard());

    // This xclip stays in the background to hold the selection, and -loops 1 lets it end after
    // answering one request.
    runXClient(QStringLiteral("xclip"), {"-i", "-selection", "clipboard", "-loops", "1"}, "theirs");
    // Qt learns of the loss from an X event, so the check is repeated while the event loop runs.
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());

    // Writing again takes the clipboard back.
    QCOMPARE(writer.setText(QStringLiteral("ours again")), std::nullopt);
    QCOMPARE(clipboardAsAnotherProgramReadsIt(), QByteArray("ours again"));
}

void TestX11Window::aRealDoubleClickActsOnce_data()
{
    // Holds the widget's object name, by which findChild looks it up.
    QTest::addColumn<QString>("part");
    QTest::newRow("title") << "Label1";
    QTest::newRow("Usb 1.9.7") << "Button3";
    QTest::newRow("clock line") << "LabelTime";
    QTest::newRow("Copy ip") << "Button1";
}

void TestX11Window::aRealDoubleClickActsOnce()
{
    QFETCH(QString, part);

    // A double click as the X server delivers one, the pointer moved there
    // and the button pressed twice quickly by another program.
    LinkCatcher catcher;
    QSignalSpy copies(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QWidget *widget = m_window->findChild<QWidget *>(part);
    QVERIFY(widget);
    // xdotool counts from the window's top left corner when given --window, so the widget's centre
    // is mapped to the window.
    const QPoint at = widget->mapTo(m_window.get(), widget->rect().center());

    const QString id = QString::number(m_window->winId());
    // 60 ms between the clicks is well within Qt's usual double click interval of 400 ms.
    runXClient(QStringLiteral("xdotool"),
               {"mousemove", "--window", id, QString::number(at.x()), QString::number(at.y()),
                "click", "--repeat", "2", "--delay", "60", "1"});
    // Adding links opened and clipboard changes lets one check serve every row, whichever of the
    // two its part causes.
    QTRY_COMPARE(catcher.opened.size() + copies.size(), 1);
    // And nothing more after a while.
    QTest::qWait(500);
    // The check above stops at the first match, so a second action arriving later shows only here.
    QCOMPARE(catcher.opened.size() + copies.size(), 1);
}

QTEST_MAIN(TestX11Window)
#include "tst_x11window.moc"
