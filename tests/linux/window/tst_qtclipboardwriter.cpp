// The verdict on one clipboard write through Qt, for each kind of
// platform: those with a clipboard owner to ask (X11, Wayland) and those
// without (offscreen, Windows, macOS). The write itself against another
// program on a real X server is tst_x11window's.
#include "qtclipboardwriter.h"

#include <QTest>

class TestQtClipboardWriter : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
};

void TestQtClipboardWriter::verdict_data()
{
    QTest::addColumn<bool>("tracksOwner");
    QTest::addColumn<bool>("owns");
    QTest::addColumn<bool>("holdsText");
    QTest::addColumn<QString>("failure"); // empty: the write counts

    const QString taken =
        QStringLiteral("Cannot open clipboard: Another program holds the clipboard");
    const QString notPlaced = QStringLiteral("Out of system resources");

    // All eight inputs, each once. Platforms with an owner to ask (X11,
    // Wayland):
    QTest::newRow("X11, ours, text there") << true << true << true << QString();
    QTest::newRow("X11, ours, text not there") << true << true << false << notPlaced;
    // Another client took the clipboard in the same instant: what it holds
    // is not ours, whatever it reads.
    QTest::newRow("X11, taken by another program, text not there")
        << true << false << false << taken;
    QTest::newRow("X11, taken by another program with the same text")
        << true << false << true << taken;
    // Platforms without one (offscreen, Windows, macOS): whatever they say
    // of owning, the text read back decides.
    QTest::newRow("no owner to ask, text there") << false << false << true << QString();
    QTest::newRow("no owner to ask, text not there") << false << false << false << notPlaced;
    QTest::newRow("no owner to ask, owned, text there") << false << true << true << QString();
    QTest::newRow("no owner to ask, owned, text not there") << false << true << false << notPlaced;
}

void TestQtClipboardWriter::verdict()
{
    QFETCH(bool, tracksOwner);
    QFETCH(bool, owns);
    QFETCH(bool, holdsText);
    QFETCH(QString, failure);

    const std::optional<QString> verdict = QtClipboardWriter::verdict(tracksOwner, owns, holdsText);
    QCOMPARE(verdict.has_value(), !failure.isEmpty());
    if (verdict)
        QCOMPARE(*verdict, failure);
}

QTEST_GUILESS_MAIN(TestQtClipboardWriter)
#include "tst_qtclipboardwriter.moc"
