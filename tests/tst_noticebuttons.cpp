#include "coretext.h"
#include "messagepanel.h"
#include "modalboxreader.h"
#include "notices.h"
#include "refusedserviceurl.h"
#include "refusingclipboard.h"
#include "tform1.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

QString asPanelText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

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
    void refusedClipboardShowsTheErrorBoxAndKeepsTheLines_data();
    void refusedClipboardShowsTheErrorBoxAndKeepsTheLines();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestNoticeButtons::init()
{
    QGuiApplication::clipboard()->clear();
    m_form = std::make_unique<TForm1>(refusedServiceUrl());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestNoticeButtons::cleanup()
{
    m_form.reset();
    QGuiApplication::clipboard()->clear();
}

void TestNoticeButtons::noticesFillThePanel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("panel");
    QTest::addColumn<QString>("clipboard");

    const QString payment = asPanelText(toQStringList(PaymentDetails()));
    QTest::newRow("Flash") << "" << QStringList{"btnFlash"} << toQStringList(FlashNotice()) << "";
    QTest::newRow("Bank") << "" << QStringList{"btnBank"} << toQStringList(PaymentDetails())
                          << payment;
    QTest::newRow("Flash after Bank keeps the payment details on the clipboard")
        << "" << QStringList{"btnBank", "btnFlash"} << toQStringList(FlashNotice()) << payment;
    QTest::newRow("Bank after typing drops the typed text")
        << "typed at the PC" << QStringList{"btnBank"} << toQStringList(PaymentDetails())
        << payment;
    QTest::newRow("Bank twice gives the lines once")
        << "" << QStringList{"btnBank", "btnBank"} << toQStringList(PaymentDetails()) << payment;
    QTest::newRow("Flash twice gives the lines once")
        << "" << QStringList{"btnFlash", "btnFlash"} << toQStringList(FlashNotice()) << "";
}

void TestNoticeButtons::noticesFillThePanel()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, panel);
    QFETCH(QString, clipboard);

    m_form->Memo1->setPlainText(typed);
    for (const QString &name : clicks)
        QTest::mouseClick(m_form->findChild<QPushButton *>(name), Qt::LeftButton);

    QCOMPARE(m_form->Memo1->text(), asPanelText(panel));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestNoticeButtons::noticeBlocksWithoutTurningTheEventLoop()
{
    bool loopTurned = false;
    QTimer::singleShot(0, this, [&loopTurned] { loopTurned = true; });

    QElapsedTimer clock;
    clock.start();
    m_form->btnFlashClick();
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
        postClick(m_form->btnClear);
    }));
    person->start();
    m_form->btnFlashClick();
    QVERIFY(person->wait(10'000));

    QCOMPARE(m_form->Memo1->text(), asPanelText(toQStringList(FlashNotice())));
    QTRY_COMPARE(m_form->Memo1->text(), QString());
}

void TestNoticeButtons::refusedClipboardShowsTheErrorBoxAndKeepsTheLines_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("shown");

    QTest::newRow("cannot open, system text with its full stop")
        << "Cannot open clipboard: Access is denied."
        << "Cannot open clipboard: Access is denied.";
    QTest::newRow("cannot open, system text without one")
        << "Cannot open clipboard: Another program holds the clipboard"
        << "Cannot open clipboard: Another program holds the clipboard.";
    QTest::newRow("text not placed") << "Out of system resources"
                                     << "Out of system resources.";
}

void TestNoticeButtons::refusedClipboardShowsTheErrorBoxAndKeepsTheLines()
{
    QFETCH(QString, failure);
    QFETCH(QString, shown);

    int attempts = 0;
    m_form->setClipboardWriter(std::make_unique<RefusingClipboard>(failure, &attempts));
    SeenBox seen;
    readAndCloseNextBox(&seen);

    QTest::mouseClick(m_form->btnBank, Qt::LeftButton);

    QCOMPARE(attempts, 1);
    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());
    QCOMPARE(seen.text, shown);
    QCOMPARE(m_form->Memo1->text(), asPanelText(toQStringList(PaymentDetails())));
}

QTEST_MAIN(TestNoticeButtons)
#include "tst_noticebuttons.moc"
