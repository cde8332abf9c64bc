/*
 * Checks how lines get into the message panel and how the clear button empties it, on a window
 * opened anew for each test. Lines are posted through the form's OnMessage() and read back from
 * Memo1 as one text. On the UI thread a line is there when the call returns; from another thread
 * it waits until the UI thread's event loop runs.
 */
#include "coretext.h"
#include "formbutton.h"
#include "messagecaserows.h"
#include "messagepanel.h"
#include "paneltext.h"
#include "shownwindow.h"
#include "tform1.h"

#include <QPushButton>
#include <QTest>
#include <QThread>

#include <memory>

class TestMessagePanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appendFollowsTheMemoRules_data();
    void appendFollowsTheMemoRules();
    void cleanTextEmptiesThePanel_data();
    void cleanTextEmptiesThePanel();
    void onMessageOnTheUiThreadAppendsAtOnce();
    void onMessageFromAnotherThreadArrivesInOrder();

private:
    ShownWindow m_window;
};

void TestMessagePanel::init()
{
    QVERIFY(m_window.open());
}

void TestMessagePanel::cleanup()
{
    m_window.close();
}

void TestMessagePanel::appendFollowsTheMemoRules_data()
{
    addMessageCaseRows();
}

void TestMessagePanel::appendFollowsTheMemoRules()
{
    QFETCH(QString, panel);
    QFETCH(QString, line);
    QFETCH(QString, expected);

    TForm1 &form = *m_window;
    // As typed: one paragraph per line.
    form.Memo1->setPlainText(QString(panel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Checks the starting text before anything is appended. The panel was filled with plain "\n"
    // and must read back with "\r\n", or a wrong start would look like a wrong append.
    QCOMPARE(form.Memo1->text(), panel);
    form.OnMessage(line);
    QCOMPARE(form.Memo1->text(), expected);
}

void TestMessagePanel::cleanTextEmptiesThePanel_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("already empty") << "";
    QTest::newRow("posted lines") << "A\nB\n";
    QTest::newRow("typed text") << "typed by hand";
}

void TestMessagePanel::cleanTextEmptiesThePanel()
{
    QFETCH(QString, before);
    m_window->Memo1->setPlainText(before);
    QTest::mouseClick(m_window->btnClear, Qt::LeftButton);
    QCOMPARE(m_window->Memo1->text(), QString());
    // An empty text document still has one block, so 1 is the lowest count. "A\nB\n" starts with
    // three, the last of them empty.
    QCOMPARE(m_window->Memo1->document()->blockCount(), 1);
}

void TestMessagePanel::onMessageOnTheUiThreadAppendsAtOnce()
{
    TForm1 &form = *m_window;
    form.OnMessage(QStringLiteral("A"));
    // Read straight after the call, with no turn of the event loop, so a line that was merely
    // queued would fail here.
    QCOMPARE(form.Memo1->text(), panelText(QStringList{"A"}));
    form.OnMessage(QStringLiteral("B"));
    form.OnMessage(QStringLiteral("C"));
    QCOMPARE(form.Memo1->text(), panelText(QStringList{"A", "B", "C"}));
}

void TestMessagePanel::onMessageFromAnotherThreadArrivesInOrder()
{
    TForm1 &form = *m_window;
    // Being constexpr, the count can be used in the lambda below without being captured.
    constexpr int count = 200;

    std::unique_ptr<QThread> poster(QThread::create([&form] {
        for (int i = 0; i < count; ++i)
            form.OnMessage(QString::number(i));
    }));
    poster->start();
    // The poster does not wait for the UI thread: it finishes while no line
    // has arrived yet, because this thread has not returned to its loop.
    QVERIFY(poster->wait(10'000));
    // Still empty after the poster has ended: its lines are queued and none was written from the
    // other thread.
    QCOMPARE(form.Memo1->text(), QString());

    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected.append(QString::number(i));
    // The waiting comparison runs the event loop, which delivers the lines. It compares the whole
    // text, "0" to "199", so a lost, doubled or misplaced line fails it.
    QTRY_COMPARE(form.Memo1->text(), panelText(expected));
}

QTEST_MAIN(TestMessagePanel)
#include "tst_messagepanel.moc"
