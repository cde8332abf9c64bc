#include "coretext.h"
#include "messagecases.h"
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
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    for (const MessageCase &row : MessageCases)
        QTest::newRow(std::string(row.name).c_str())
            << toQString(row.panel) << toQString(row.line) << toQString(row.expected);
}

void TestMessagePanel::appendFollowsTheMemoRules()
{
    QFETCH(QString, panel);
    QFETCH(QString, line);
    QFETCH(QString, expected);

    MessagePanel widget;
    // As typed: one paragraph per line.
    widget.setPlainText(QString(panel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(widget.text(), panel);
    widget.appendLine(line);
    QCOMPARE(widget.text(), expected);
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
    form.OnMessage(QStringLiteral("B"));
    form.OnMessage(QStringLiteral("C"));
    QCOMPARE(form.Memo1->text(), u"A\r\nB\r\nC\r\n");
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
