/*
 * Tests how the window's font is chosen. chooseUiFamily gets made-up font lists and a coverage
 * check, so those rows do not depend on the fonts installed, while uiFont is asked for a real font
 * whose family must have Vietnamese on the machine running the test.
 */
#include "uifont.h"

#include <QFontDatabase>
#include <QTest>

class TestUiFont : public QObject
{
    Q_OBJECT

private slots:
    void choosesOneFamilyForEveryLine_data();
    void choosesOneFamilyForEveryLine();
    void thisSystemsFamilyHasVietnamese();
};

void TestUiFont::choosesOneFamilyForEveryLine_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("withVietnamese");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("Tahoma present")
        << QStringList{"DejaVu Sans", "Tahoma"} << QStringList{"DejaVu Sans", "Tahoma"} << "Tahoma";
    // The expected spelling is "Tahoma" although "tahoma" is installed, so names match whatever
    // their case.
    QTest::newRow("Tahoma under another case")
        << QStringList{"tahoma"} << QStringList{"tahoma"} << "Tahoma";
    QTest::newRow("Linux with DejaVu")
        << QStringList{"Cantarell", "DejaVu Sans"} << QStringList{"DejaVu Sans"} << "DejaVu Sans";
    // A candidate without Vietnamese letters would make Qt borrow glyphs
    // from another font in the middle of a line.
    QTest::newRow("skips a family without Vietnamese")
        << QStringList{"Verdana", "Noto Sans"} << QStringList{"Noto Sans"} << "Noto Sans";
    // Cantarell is installed but has no Vietnamese here, so the fallback given as third argument
    // comes back.
    QTest::newRow("nothing suitable") << QStringList{"Cantarell"} << QStringList{} << "System Sans";
}

void TestUiFont::choosesOneFamilyForEveryLine()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, withVietnamese);
    QFETCH(QString, chosen);
    // This lookup heeds case: in the "tahoma" row it is true only for the installed spelling.
    const auto covers = [&](const QString &family) { return withVietnamese.contains(family); };
    QCOMPARE(chooseUiFamily(installed, covers, QStringLiteral("System Sans")), chosen);
}

void TestUiFont::thisSystemsFamilyHasVietnamese()
{
    const QFont font = uiFont(13);
    QCOMPARE(font.pixelSize(), 13);
    QVERIFY(QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Vietnamese));
    QVERIFY(!uiFont(21, true).family().isEmpty());
    QVERIFY(uiFont(21, true).bold());
}

QTEST_MAIN(TestUiFont)
#include "tst_uifont.moc"
