// One window per user and display: the claim itself, and the program
// started again as a person would, on a real X server, with the first
// window minimised, covered, or still making its lookup.
#include "coretext.h"
#include "loopbackhttpserver.h"
#include "sessionclaim.h"
#include "shopprofile.h"
#include "startedprogram.h"
#include "systemform.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The address is from a range reserved for documentation, so it stands for no real host. The tests
// here check how many lookups arrive, not what the window shows of the answer.
const QByteArray AddressAnswer = R"({"ip":"203.0.113.7"})";

// Builds the ordinary answer first, then copies its steps behind a pause. The server can thus
// record the request at once while the program goes on waiting for its answer.
ScriptedReply answerAfter(std::chrono::milliseconds delay)
{
    const ScriptedReply answer = ScriptedReply::response(200, "application/json", AddressAnswer);
    ScriptedReply reply;
    // The pause has to be the first step: steps are added in order, and one placed after the
    // answer would not hold the answer back.
    reply.then(ScriptedReply::Pause{delay});
    for (const ScriptedReply::Step &step : answer.steps())
        reply.then(step);
    return reply;
}

// Whether the socket has a connection waiting.
bool readable(int fd)
{
    // For a listening socket, "readable" means a connection that has not been accepted yet. The
    // descriptor must be below FD_SETSIZE, or FD_SET writes outside the set.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    // A zero timeout makes select() a poll that returns at once. A null pointer in its place would
    // wait until a connection came.
    timeval none{};
    // One descriptor is in the set, so the result is 1 when it is ready, 0 when nothing waits and
    // -1 on an error; the last two both read as false.
    return ::select(fd + 1, &set, nullptr, nullptr, &none) == 1;
}

} // namespace

// The first four tests work on SessionClaim directly in temporary folders, the fifth on a form
// inside this process, and the last three on the program started as a process of its own. A
// temporary folder plays the part of one user's runtime directory, so tests never meet each
// other's claims.
class TestSessionClaim : public QObject
{
    Q_OBJECT

private slots:
    void sessionNamesAreFileNames_data();
    void sessionNamesAreFileNames();
    void aLaterClaimAsksTheFirst();
    void claimsOfOtherSessionsAndUsersStandApart();
    void aClaimLeftByAHolderThatIsGoneIsTakenOver();
    void aMinimisedWindowIsBroughtToFront();
    void aSecondStartBringsTheFirstForwardAndEnds();
    void aSecondStartDuringTheFirstsLookupMakesNone();
    void anotherUserGetsAWindowOfTheirOwn();
};

void TestSessionClaim::sessionNamesAreFileNames_data()
{
    // The name becomes part of a file name, so colons and slashes turn into underscores while
    // dots, digits and hyphens stay. ":1.0" gives "_1.0", and "../../etc/x" gives ".._.._etc_x",
    // which cannot lead out of the folder because no slash is left. An empty display still needs a
    // name and gets "default".
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("name");
    QTest::newRow("X display") << ":0"
                               << "_0";
    QTest::newRow("X display and screen") << ":1.0"
                                          << "_1.0";
    QTest::newRow("remote X display") << "host.example:10.0"
                                      << "host.example_10.0";
    QTest::newRow("Wayland") << "wayland-0"
                             << "wayland-0";
    QTest::newRow("a path is no path") << "../../etc/x"
                                       << ".._.._etc_x";
    QTest::newRow("none") << ""
                          << "default";
}

void TestSessionClaim::sessionNamesAreFileNames()
{
    QFETCH(QString, display);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(SessionClaim::sessionName(display.toStdString())), name);
}

void TestSessionClaim::aLaterClaimAsksTheFirst()
{
    QTemporaryDir folder;
    SessionClaim::Outcome outcome{};
    // The result stays in scope to the end of the test, so the first holder still exists when the
    // later claim is made.
    const auto first = SessionClaim::claim(folder.path().toStdString(), ":7", &outcome);
    QCOMPARE(outcome, SessionClaim::Outcome::Claimed);
    QVERIFY(first);
    // Claiming must not leave an ask behind by itself; otherwise the checks after the later claim
    // would prove nothing.
    QVERIFY(!readable(first->socket()));
    QVERIFY(!first->takeAsks());

    // The same folder and display name the same claim. The caller then gets a null result, and the
    // outcome tells that the first holder was asked.
    const auto later = SessionClaim::claim(folder.path().toStdString(), ":7", &outcome);
    QCOMPARE(outcome, SessionClaim::Outcome::AskedTheFirst);
    QVERIFY(!later);
    QTRY_VERIFY(readable(first->socket()));
    // One call takes what is waiting, so the second call finds nothing. A holder that kept the ask
    // would come forward again for a single start.
    QVERIFY(first->takeAsks());
    QVERIFY(!first->takeAsks());
}

void TestSessionClaim::claimsOfOtherSessionsAndUsersStandApart()
{
    QTemporaryDir folder;
    QTemporaryDir otherUsersFolder;
    SessionClaim::Outcome outcome{};
    const auto first = SessionClaim::claim(folder.path().toStdString(), ":7", &outcome);
    QCOMPARE(outcome, SessionClaim::Outcome::Claimed);
    // A claim is told apart by display within a folder, and by folder for the same display. Each
    // claim here differs from the first in just one of the two, so neither difference can hide
    // behind the other.
    const auto otherDisplay = SessionClaim::claim(folder.path().toStdString(), ":8", &outcome);
    QCOMPARE(outcome, SessionClaim::Outcome::Claimed);
    const auto otherUser =
        SessionClaim::claim(otherUsersFolder.path().toStdString(), ":7", &outcome);
    QCOMPARE(outcome, SessionClaim::Outcome::Claimed);
    QVERIFY(first && otherDisplay && otherUser);
    // Claims that stand apart must not have knocked at the first one's socket either.
    QVERIFY(!first->takeAsks());
}

void TestSessionClaim::aClaimLeftByAHolderThatIsGoneIsTakenOver()
{
    QTemporaryDir folder;
    // A socket file that nobody listens at and a lock nobody holds, as a
    // holder that was killed leaves them.
    const QString socketPath = folder.filePath(QStringLiteral("shop-helper-_7.socket"));
    // bind() creates the socket file and close() does not remove it, which leaves the stale file
    // this test needs. The "_7" in its name is the session name of ":7"; under another name the
    // claim would never meet the file.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // qstrncpy ends the text with a null even when it has to cut it, so an overlong path would be
    // shortened rather than run past sun_path.
    qstrncpy(address.sun_path, socketPath.toLocal8Bit().constData(), sizeof(address.sun_path));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);

    SessionClaim::Outcome outcome{};
    const auto claim = SessionClaim::claim(folder.path().toStdString(), ":7", &outcome);
    QCOMPARE(outcome, SessionClaim::Outcome::Claimed);
    QVERIFY(claim);
    // And it answers a later start.
    QVERIFY(!SessionClaim::claim(folder.path().toStdString(), ":7", &outcome));
    // The null result alone could also come from a failure; the outcome shows that the taken-over
    // socket was reached.
    QCOMPARE(outcome, SessionClaim::Outcome::AskedTheFirst);
}

void TestSessionClaim::aMinimisedWindowIsBroughtToFront()
{
    SystemForm form(QStringLiteral("http://127.0.0.1:9/json"));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->showMinimized();
    // The window manager minimises in its own time, so the state is waited for. Calling
    // bringToFront() earlier could test a window that was not minimised yet.
    QTRY_VERIFY(form->isMinimized());

    form->bringToFront();
    QTRY_VERIFY(!form->isMinimized());
    QVERIFY(form->isVisible());
    QTRY_VERIFY(form->isActiveWindow());
}

void TestSessionClaim::aSecondStartBringsTheFirstForwardAndEnds()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());
    QTemporaryDir runtime;

    // Both starts get the same runtime folder, which makes them the same user's. The service
    // address is the same too, so a lookup by either is counted in one place.
    StartedProgram first(service.url(), runtime.path());
    QVERIFY(first.started());
    QTRY_COMPARE_WITH_TIMEOUT(programWindows().size(), 1, 10'000);
    // The window's id is kept so that the later check can tell this very window from a
    // replacement.
    const QString firstWindow = programWindows().constFirst();

    // Another window over it.
    QWidget cover;
    cover.setWindowTitle(QStringLiteral("cover"));
    cover.setGeometry(0, 0, 800, 800);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    cover.activateWindow();
    // The cover must really hold the focus before the second start. Otherwise the first window
    // might have kept it all along, and the focus check below would pass without anything being
    // brought forward.
    QTRY_VERIFY(xClient(QStringLiteral("xdotool"), {"getwindowfocus"})
                == QString::number(cover.winId()));

    QElapsedTimer clock;
    clock.start();
    StartedProgram second(service.url(), runtime.path());
    QVERIFY(second.started());
    // Ending normally with code 0 counts as success: handing over to the first window is no error
    // for whoever started the program.
    QVERIFY(second.endsWithin(10'000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    // No window and no lookup of its own; the first is focused, on top.
    QCOMPARE(programWindows(), QStringList{firstWindow});
    QCOMPARE(service.requests().size(), 1);
    // xdotool prints the id in decimal while the window list gives it in hexadecimal, so both are
    // compared as numbers: 0x1a and 26 would be equal.
    QTRY_COMPARE(xClient(QStringLiteral("xdotool"), {"getwindowfocus"}).toULongLong(),
                 firstWindow.toULongLong(nullptr, 16));
    const QString stack = xClient(QStringLiteral("xwininfo"), {"-root", "-children"});
    // Listed from the top down.
    QVERIFY2(stack.indexOf(firstWindow) < stack.indexOf(u'"' + u"cover"_qs + u'"'),
             qPrintable(stack));
}

void TestSessionClaim::aSecondStartDuringTheFirstsLookupMakesNone()
{
    // The first start waits two seconds for its answer, and shows no window
    // meanwhile.
    LoopbackHttpServer service(answerAfter(std::chrono::milliseconds(2000)));
    QVERIFY(service.isListening());
    QTemporaryDir runtime;

    StartedProgram first(service.url(), runtime.path());
    QVERIFY(first.started());
    // The recorded request shows that the first start is now inside its lookup. The second start
    // must come after this point and before the two seconds are over.
    QTRY_COMPARE(service.requests().size(), 1);
    QCOMPARE(programWindows().size(), 0);

    StartedProgram second(service.url(), runtime.path());
    QVERIFY(second.started());
    QVERIFY(second.endsWithin(10'000));
    QCOMPARE(second.exitCode(), 0);
    // Still one request: the second start ended before making a lookup of its own.
    QCOMPARE(service.requests().size(), 1);

    // The first window comes once its lookup is over, focused.
    QTRY_COMPARE_WITH_TIMEOUT(programWindows().size(), 1, 10'000);
    const QString window = programWindows().constFirst();
    QTRY_COMPARE(xClient(QStringLiteral("xdotool"), {"getwindowfocus"}).toULongLong(),
                 window.toULongLong(nullptr, 16));
    // Counted again now that the window is there, in case the ask received during the lookup set
    // off another one.
    QCOMPARE(service.requests().size(), 1);
}

void TestSessionClaim::anotherUserGetsAWindowOfTheirOwn()
{
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", AddressAnswer));
    QVERIFY(service.isListening());
    QTemporaryDir firstUsersRuntime;
    QTemporaryDir otherUsersRuntime;

    // The two starts share the X display and differ in their runtime folder alone, so the folder
    // is what keeps them apart.
    StartedProgram first(service.url(), firstUsersRuntime.path());
    QVERIFY(first.started());
    QTRY_COMPARE_WITH_TIMEOUT(programWindows().size(), 1, 10'000);

    StartedProgram other(service.url(), otherUsersRuntime.path());
    QVERIFY(other.started());
    QTRY_COMPARE_WITH_TIMEOUT(programWindows().size(), 2, 10'000);
    QCOMPARE(service.requests().size(), 2);
    // Having shown a window is not enough: the other program must still be running half a second
    // later.
    QVERIFY(!other.endsWithin(500));
}

// Supplies main() with a QApplication and runs the private slots in the order of their
// declaration. The moc file is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestSessionClaim)
#include "tst_sessionclaim.moc"
