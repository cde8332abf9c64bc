// The window after its address lookup met a hostile service: it opens when
// the lookup ends (at the time limit for a service that stalls, at once
// otherwise), shows what the lookup returned, and every action works as
// usual afterwards.
#include "answercases.h"
#include "clickablelabel.h"
#include "comparetext.h"
#include "coretext.h"
#include "formbutton.h"
#include "hostilecases.h"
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

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Building the window also lays out whatever text the lookup gave in the
// address box, which for a megabyte takes seconds on a loaded machine or
// in the sanitizer build: for those rows a generous bound only, which
// shows that nothing hangs.
EndWindow generous()
{
    return {0, 2 * Promised::ExchangeMs};
}

// A row of the shared tables, by its name, and how soon the window, its
// lookup included, is built after it.
struct PickedRow
{
    std::string_view name;
    EndWindow built;
};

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

    // Services that misbehave (hostilecases.h), with the Linux lookup's text.
    const PickedRow hostile[] = {
        {"accepts and never sends a byte", Ends::atExchangeLimit()},
        // The body limit ends it long before the exchange limit could.
        {"endless body at full speed with no length", Ends::early()},
        {"every byte value instead of an answer", Ends::early()},
    };
    const std::vector<HostileCase> hostileRows = hostileCases();
    for (const PickedRow &picked : hostile) {
        const auto row = std::find_if(hostileRows.begin(), hostileRows.end(),
                                      [&](const HostileCase &c) { return c.name == picked.name; });
        QVERIFY2(row != hostileRows.end(), std::string(picked.name).c_str());
        QTest::newRow(row->name.c_str())
            << row->reply << toQString(row->onLinux.expected) << picked.built;
    }

    // Answers that arrive whole and are hard to read or to show
    // (answercases.h).
    const PickedRow answers[] = {
        {"every byte value as the body, shown whole", Ends::early()},
        {"object nested 100000 levels deep before ip", generous()},
        // A line edit keeps 32767 characters unless told otherwise, and
        // would have cut this one short.
        {"ip string of 100000 characters", generous()},
        {"1 MiB of 0,0,0... shown whole", generous()},
    };
    const std::vector<BuiltAnswerCase> answerRows = builtAnswerCases();
    for (const PickedRow &picked : answers) {
        const auto row =
            std::find_if(answerRows.begin(), answerRows.end(),
                         [&](const BuiltAnswerCase &c) { return c.name == picked.name; });
        QVERIFY2(row != answerRows.end() && row->platform != OnPlatform::Windows,
                 std::string(picked.name).c_str());
        QTest::newRow(row->name.c_str())
            << ScriptedReply::response(int(row->status), row->contentType, row->body)
            << toQString(row->expected) << picked.built;
    }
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
