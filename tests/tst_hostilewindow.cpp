// The window after its address lookup met a hostile service: it opens when
// the lookup ends (at the time limit for a service that stalls, at once
// otherwise), shows what the lookup returned, and every action works as
// usual afterwards.
#include "clickablelabel.h"
#include "coretext.h"
#include "formbutton.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"
#include "messagepanel.h"
#include "modalboxreader.h"
#include "notices.h"
#include "paneltext.h"
#include "refusingclipboard.h"
#include "scriptedreply.h"
#include "shopprofile.h"
#include "shownwindow.h"
#include "tform1.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString Address = QStringLiteral("203.0.113.7");

// Building the window also lays out whatever text the lookup gave in the
// address box, which for a megabyte takes seconds on a loaded machine or
// in the sanitizer build: for those rows a generous bound only, which
// shows that nothing hangs.
EndWindow generous()
{
    return {0, 2 * Promised::ExchangeMs};
}

ScriptedReply rawThen(const QByteArray &bytes, ScriptedReply::Step step)
{
    ScriptedReply reply = ScriptedReply::raw(bytes);
    reply.then(std::move(step));
    return reply;
}

// Shows long texts by their length and start, not whole.
void compareText(const QString &actual, const QString &expected)
{
    if (actual.size() <= 200 && expected.size() <= 200) {
        QCOMPARE(actual, expected);
        return;
    }
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual.left(40), expected.left(40));
    QVERIFY(actual == expected);
}

} // namespace

class TestHostileWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowWorksAfterAHostileLookup_data();
    void windowWorksAfterAHostileLookup();

private:
    ShownWindow m_window;
};

void TestHostileWindow::initTestCase()
{
    // The first window of a process loads fonts, the style and libcurl;
    // done here, it does not count against the first row's time.
    QVERIFY(m_window.open());
    m_window.close();
}

void TestHostileWindow::cleanup()
{
    m_window.close();
}

void TestHostileWindow::windowWorksAfterAHostileLookup_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("address");
    QTest::addColumn<EndWindow>("built"); // the window, its lookup included

    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    const QByteArray longText = QByteArray("203.0.113.7 ").repeated(100000 / 12 + 1).left(100000);
    const QByteArray megabyteOfText = QByteArray("203.0.113.7 is not JSON ").repeated(43690);

    QTest::newRow("service never answers")
        << ScriptedReply::silence() << QString() << Ends::atExchangeLimit();
    QTest::newRow("endless body at full speed") << rawThen(
        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", ScriptedReply::Flood{"203.0.113.7 "})
                                                << QString() << Ends::early();
    QTest::newRow("bytes that are not HTTP")
        << ScriptedReply::raw(everyByte.repeated(16)) << QString() << Ends::early();
    QTest::newRow("every byte value as the body, shown whole")
        << ScriptedReply::response(200, "application/octet-stream", everyByte)
        << QString::fromLatin1(everyByte) << Ends::early();
    QTest::newRow("object nested 100000 levels deep before ip")
        << ScriptedReply::response(200, "application/json",
                                   "{\"deep\":" + QByteArray("{\"a\":").repeated(100000) + "1"
                                       + QByteArray(100000, '}') + ",\"ip\":\"203.0.113.7\"}")
        << Address << generous();
    // A line edit keeps 32767 characters unless told otherwise, and would
    // have cut this one short.
    QTest::newRow("ip string of 100000 characters")
        << ScriptedReply::response(200, "application/json", "{\"ip\":\"" + longText + "\"}")
        << QString::fromLatin1(longText) << generous();
    QTest::newRow("a whole megabyte of text")
        << ScriptedReply::response(200, "text/plain", megabyteOfText)
        << QString::fromLatin1(megabyteOfText) << generous();
}

void TestHostileWindow::windowWorksAfterAHostileLookup()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, address);
    QFETCH(EndWindow, built);

    LoopbackHttpServer service(reply);
    QVERIFY(service.isListening());

    // A clipboard that can be made to refuse once the real one has been
    // written.
    const QString refusal = QStringLiteral("Cannot open clipboard: Access is denied.");
    auto clipboard = std::make_unique<RefusingClipboard>(refusal);
    clipboard->setRefusing(false);
    RefusingClipboard &refusingLater = *clipboard;

    QElapsedTimer clock;
    clock.start();
    m_window.create(service.url(), std::move(clipboard));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(built.holds(elapsed), qPrintable(built.describe(elapsed)));
    TForm1 &form = *m_window;
    compareText(form.edtIP->text(), address);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(m_window.show());
    QTRY_VERIFY(form.LabelTime->text() != u"time");

    QTest::mouseClick(form.btnFlash, Qt::LeftButton);
    QCOMPARE(form.Memo1->text(), panelText(FlashNotice()));

    QTest::mouseClick(form.btnBank, Qt::LeftButton);
    const QString payment = panelText(PaymentDetails());
    QCOMPARE(form.Memo1->text(), payment);
    QCOMPARE(QGuiApplication::clipboard()->text(), payment);

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    compareText(QGuiApplication::clipboard()->text(), address);
    if (QTest::currentTestFailed())
        return;

    QTest::mouseClick(form.LabelTime, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), toQString(ShopProfile::ClipboardHost));

    // A clipboard that refuses costs the panel no line.
    refusingLater.setRefusing(true);
    SeenBox seen;
    readAndCloseNextBox(&seen);
    QTest::mouseClick(form.btnBank, Qt::LeftButton);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, refusal);
    QCOMPARE(form.Memo1->text(), payment);
    compareText(form.edtIP->text(), address);
}

QTEST_MAIN(TestHostileWindow)
#include "tst_hostilewindow.moc"
