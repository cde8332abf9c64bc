// The two notice buttons: what they leave in the panel, and how writing a
// notice holds the UI thread. What they leave on the clipboard, and how a
// refusing clipboard shows, is tst_clipboardactions's.
#include "formbutton.h"
#include "messagepanel.h"
#include "notices.h"
#include "paneltext.h"
#include "shownwindow.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// Posts a full click on `button` from outside the UI thread, as a click
// the person makes while the UI thread is busy: it waits in the queue.
void postClick(QPushButton *button)
{
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button,
                                new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

class TestNoticeButtons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noticesFillThePanel_data();
    void noticesFillThePanel();
    void noticeBlocksWithoutTurningTheEventLoop();
    void cleanTextClickedDuringANoticeWaitsForIt();

private:
    ShownWindow m_window;
};

void TestNoticeButtons::init()
{
    QVERIFY(m_window.open());
}

void TestNoticeButtons::cleanup()
{
    m_window.close();
}

void TestNoticeButtons::noticesFillThePanel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("panel");

    const QString flash = panelText(FlashNotice());
    const QString payment = panelText(PaymentDetails());
    QTest::newRow("Flash") << "" << QStringList{"btnFlash"} << flash;
    QTest::newRow("Bank") << "" << QStringList{"btnBank"} << payment;
    QTest::newRow("Flash after Bank shows the flash lines alone")
        << "" << QStringList{"btnBank", "btnFlash"} << flash;
    QTest::newRow("Bank after typing drops the typed text")
        << "typed at the PC" << QStringList{"btnBank"} << payment;
    QTest::newRow("Bank twice gives the lines once")
        << "" << QStringList{"btnBank", "btnBank"} << payment;
    QTest::newRow("Flash twice gives the lines once")
        << "" << QStringList{"btnFlash", "btnFlash"} << flash;
}

void TestNoticeButtons::noticesFillThePanel()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, clicks);
    QFETCH(QString, panel);

    m_window->Memo1->setPlainText(typed);
    for (const QString &name : clicks)
        QTest::mouseClick(m_window->findChild<QPushButton *>(name), Qt::LeftButton);

    QCOMPARE(m_window->Memo1->text(), panel);
}

void TestNoticeButtons::noticeBlocksWithoutTurningTheEventLoop()
{
    bool loopTurned = false;
    QTimer::singleShot(0, this, [&loopTurned] { loopTurned = true; });

    QElapsedTimer clock;
    clock.start();
    m_window->behaviour().btnFlashClick();
    const qint64 elapsed = clock.elapsed();

    QVERIFY(!loopTurned);
    // Six pauses of 50 ms between seven lines; the upper bound only shows
    // that the handler cannot hang.
    QVERIFY2(elapsed >= 300, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < 10'000, qPrintable(QString::number(elapsed)));
    QTRY_VERIFY(loopTurned);
}

void TestNoticeButtons::cleanTextClickedDuringANoticeWaitsForIt()
{
    // The click arrives from another thread while the notice is being
    // written and has to wait for the UI thread.
    std::unique_ptr<QThread> person(QThread::create([this] {
        QThread::msleep(100);
        postClick(m_window->btnClear);
    }));
    person->start();
    m_window->behaviour().btnFlashClick();
    QVERIFY(person->wait(10'000));

    QCOMPARE(m_window->Memo1->text(), panelText(FlashNotice()));
    QTRY_COMPARE(m_window->Memo1->text(), QString());
}

QTEST_MAIN(TestNoticeButtons)
#include "tst_noticebuttons.moc"
