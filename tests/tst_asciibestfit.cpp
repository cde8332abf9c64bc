#include "asciibestfit.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestAsciiBestFit : public QObject
{
    Q_OBJECT

private slots:
    void folding_data();
    void folding();
};

void TestAsciiBestFit::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("ASCII unchanged")
        << u"203.0.113.7 {\"ip\":\\}"_s << QByteArray("203.0.113.7 {\"ip\":\\}");
    QTest::newRow("NUL unchanged") << QString(QChar(0)) << QByteArray(1, '\0');
    QTest::newRow("Vietnamese phrase") << u"Hà Nội, Việt Nam"_s << QByteArray("Ha Noi, Viet Nam");
    // Two diacritics: the base letter is two decompositions down.
    QTest::newRow("e with circumflex and acute") << u"ế"_s << QByteArray("e");
    QTest::newRow("dotted capital I") << u"İ"_s << QByteArray("I");
    QTest::newRow("Kelvin sign") << u"\u212A"_s << QByteArray("K");
    // Strokes are part of the letter: no decomposition reaches the base.
    QTest::newRow("D with stroke") << u"Đđ"_s << QByteArray("Dd");
    QTest::newRow("L with stroke") << u"Łł"_s << QByteArray("Ll");
    QTest::newRow("O with stroke") << u"Øø"_s << QByteArray("Oo");
    QTest::newRow("H with stroke") << u"Ħħ"_s << QByteArray("Hh");
    QTest::newRow("dotless i") << u"ı"_s << QByteArray("i");
    QTest::newRow("Han character") << u"中"_s << QByteArray("?");
    QTest::newRow("sharp s") << u"ß"_s << QByteArray("?");
    QTest::newRow("combining mark alone") << u"\u0301"_s << QByteArray("?");
    // Only canonical decompositions count, not compatibility ones.
    QTest::newRow("ligature") << u"ﬁ"_s << QByteArray("?");
    QTest::newRow("fullwidth letter") << u"Ａ"_s << QByteArray("?");
    QTest::newRow("no-break space") << u"\u00A0"_s << QByteArray("?");
    // One byte per UTF-16 code unit, so the text keeps its length.
    QTest::newRow("character outside the BMP") << u"a😀b"_s << QByteArray("a??b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
}

void TestAsciiBestFit::folding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(toAsciiBestFit(text), expected);
}

QTEST_GUILESS_MAIN(TestAsciiBestFit)
#include "tst_asciibestfit.moc"
