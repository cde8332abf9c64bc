#include "messagepanel.h"
#include "refusedserviceurl.h"
#include "tform1.h"

#include <QPushButton>

#include <QTest>
#include <QThread>

#include <memory>

class TestMessagePanel : public QObject
{
    Q_OBJECT

private slots:
    void appendFollowsTheMemoRules_data();
    void appendFollowsTheMemoRules();
    void cleanTextEmptiesThePanel_data();
    void cleanTextEmptiesThePanel();
    void onMessageOnTheUiThreadAppendsAtOnce();
    void onMessageFromAnotherThreadArrivesInOrder();
};

void TestMessagePanel::appendFollowsTheMemoRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("posted");
    QTest::addColumn<QString>("text");

    QTest::newRow("three lines on an empty panel")
        << "" << QStringList{"A", "B", "C"} << "A\r\nB\r\nC\r\n";
    QTest::newRow("an empty line on an empty panel") << "" << QStringList{""} << "\r\n";
    QTest::newRow("after typed text without Enter") << "A" << QStringList{"B"} << "A\r\nB";
    QTest::newRow("two after typed text") << "A" << QStringList{"B", "C"} << "A\r\nB\r\nC";
    QTest::newRow("empty line after typed text") << "A" << QStringList{""} << "A\r\n\r\n";
    QTest::newRow("after typed text and Enter") << "A\n" << QStringList{"B"} << "A\r\nB\r\n";
    QTest::newRow("Vietnamese kept as it is")
        << "" << QStringList{u"Điện thoại"_qs} << u"Điện thoại\r\n"_qs;
    QTest::newRow("a posted CR LF starts a new line")
        << "" << QStringList{"A\r\nB"} << "A\r\nB\r\n";
}

void TestMessagePanel::appendFollowsTheMemoRules()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, posted);
    QFETCH(QString, text);

    MessagePanel panel;
    panel.setPlainText(typed);
    for (const QString &line : posted)
        panel.appendLine(line);
    QCOMPARE(panel.text(), text);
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
    TForm1 form(refusedServiceUrl());
    form.Memo1->setPlainText(before);
    QTest::mouseClick(form.btnClear, Qt::LeftButton);
    QCOMPARE(form.Memo1->text(), QString());
    QCOMPARE(form.Memo1->document()->blockCount(), 1);
}

void TestMessagePanel::onMessageOnTheUiThreadAppendsAtOnce()
{
    TForm1 form(refusedServiceUrl());
    form.OnMessage(QStringLiteral("A"));
    QCOMPARE(form.Memo1->text(), u"A\r\n");
}

void TestMessagePanel::onMessageFromAnotherThreadArrivesInOrder()
{
    TForm1 form(refusedServiceUrl());
    constexpr int count = 200;

    std::unique_ptr<QThread> poster(QThread::create([&form] {
        for (int i = 0; i < count; ++i)
            form.OnMessage(QString::number(i));
    }));
    poster->start();
    // The poster does not wait for the UI thread: it finishes while no line
    // has arrived yet, because this thread has not returned to its loop.
    QVERIFY(poster->wait(10'000));
    QCOMPARE(form.Memo1->text(), QString());

    QString expected;
    for (int i = 0; i < count; ++i)
        expected += QString::number(i) + QStringLiteral("\r\n");
    QTRY_COMPARE(form.Memo1->text(), expected);
}

QTEST_MAIN(TestMessagePanel)
#include "tst_messagepanel.moc"
