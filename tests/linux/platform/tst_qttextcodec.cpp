// The Linux codec: Qt's decoders for the charset an answer names, and the
// best fit to 7-bit ASCII that the answer is read through.
#include "coretext.h"
#include "qttextcodec.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

class TestQtTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void decoding_data();
    void decoding();
    void folding_data();
    void folding();
};

void TestQtTextCodec::decoding_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("UTF-8") << QByteArray("utf-8") << QByteArray("Hà Nội") << u"Hà Nội"_s;
    QTest::newRow("name in capitals") << QByteArray("UTF-8") << QByteArray("Hà Nội") << u"Hà Nội"_s;
    QTest::newRow("no charset is Latin-1") << QByteArray() << QByteArray("caf\xE9") << u"café"_s;
    QTest::newRow("unknown charset is Latin-1")
        << QByteArray("x-unknown") << QByteArray("caf\xE9") << u"café"_s;
    QTest::newRow("koi8-r") << QByteArray("koi8-r") << QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4")
                            << u"Привет"_s;
    QTest::newRow("windows-1258") << QByteArray("windows-1258")
                                  << QByteArray("\xD0\xE0 N\xE3\xDEng")
                                  << u"\u0110\u00E0 N\u0103\u0303ng"_s;
    // Cut at the NUL, the name would read as a valid "utf-8".
    QTest::newRow("name with a NUL is unknown")
        << QByteArray("utf-8\0x", 7) << QByteArray("\xC3\xA9") << u"Ã©"_s;
    QTest::newRow("invalid UTF-8 replaced")
        << QByteArray("utf-8") << QByteArray("a\xFFz") << u"a\uFFFDz"_s;
    QTest::newRow("every byte kept as Latin-1")
        << QByteArray() << QByteArray("\x00\x80\xFF", 3) << QString::fromLatin1("\x00\x80\xFF", 3);
}

void TestQtTextCodec::decoding()
{
    QFETCH(QByteArray, charset);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QCOMPARE(toQString(QtTextCodec().decode(view(charset), view(body))), expected);
}

void TestQtTextCodec::folding_data()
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

void TestQtTextCodec::folding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(QtTextCodec().toAscii(text.toStdU16String())), expected);
}

QTEST_GUILESS_MAIN(TestQtTextCodec)
#include "tst_qttextcodec.moc"
