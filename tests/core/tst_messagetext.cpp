// How the message panel takes a line (core), from the shared table.
#include "coretext.h"
#include "messagecaserows.h"
#include "messagetext.h"

#include <QTest>

// Covers two steps on a line's way into the panel: what is appended for a new line, and how line
// breaks are written.
class TestMessageText : public QObject
{
    Q_OBJECT

private slots:
    void lineAdditionFollowsTheMemoRules_data();
    void lineAdditionFollowsTheMemoRules();
    void lineBreaksAreWrittenAsCrLf_data();
    void lineBreaksAreWrittenAsCrLf();
};

void TestMessageText::lineAdditionFollowsTheMemoRules_data()
{
    // The shared helper also has to add the columns, under the names panel, line and expected that
    // the test fetches.
    addMessageCaseRows();
}

void TestMessageText::lineAdditionFollowsTheMemoRules()
{
    QFETCH(QString, panel);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // lineAddition returns just the text to append, so the panel's old text is put in front before
    // comparing the whole.
    QCOMPARE(panel + toQString(lineAddition(panel.toStdU16String(), line.toStdU16String())),
             expected);
}

void TestMessageText::lineBreaksAreWrittenAsCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no line break") << "A"
                                   << "A";
    // A pair counts as one break and must not grow into CR CR LF or two breaks.
    QTest::newRow("CR LF kept") << "A\r\nB\r\n"
                                << "A\r\nB\r\n";
    QTest::newRow("lone LF") << "A\nB\n"
                             << "A\r\nB\r\n";
    QTest::newRow("lone CR") << "A\rB"
                             << "A\r\nB";
    // In this order the two do not form a pair, so each becomes a CR LF of its own.
    QTest::newRow("LF CR is two breaks") << "A\n\rB"
                                         << "A\r\n\r\nB";
    QTest::newRow("CR at the end") << "A\r"
                                   << "A\r\n";
}

void TestMessageText::lineBreaksAreWrittenAsCrLf()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(toQString(withCrLf(text.toStdU16String())), expected);
}

QTEST_GUILESS_MAIN(TestMessageText)
#include "tst_messagetext.moc"
