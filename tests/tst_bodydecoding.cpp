#include "bodydecoding.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestBodyDecoding : public QObject
{
    Q_OBJECT

private slots:
    void charsetParameter_data();
    void charsetParameter();
    void decoding_data();
    void decoding();
};

void TestBodyDecoding::charsetParameter_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty header") << QByteArray() << QByteArray();
    QTest::newRow("no parameters") << QByteArray("application/json") << QByteArray();
    QTest::newRow("charset") << QByteArray("application/json; charset=utf-8")
                             << QByteArray("utf-8");
    QTest::newRow("name in capitals")
        << QByteArray("text/html; CharSet=UTF-8") << QByteArray("UTF-8");
    QTest::newRow("quoted") << QByteArray("text/plain; charset=\"windows-1258\"")
                            << QByteArray("windows-1258");
    QTest::newRow("quoted with an escaped quote")
        << QByteArray(R"(text/plain; charset="a\"b")") << QByteArray("a\"b");
    QTest::newRow("quoted semicolon does not end it")
        << QByteArray(R"(text/plain; charset="x;y"; format=flowed)") << QByteArray("x;y");
    QTest::newRow("after another parameter")
        << QByteArray("text/plain; format=flowed; charset=koi8-r") << QByteArray("koi8-r");
    QTest::newRow("after a quoted parameter holding charset=")
        << QByteArray(R"(text/plain; title="charset=x;"; charset=koi8-r)") << QByteArray("koi8-r");
    QTest::newRow("blanks around")
        << QByteArray("text/plain ;\tcharset = utf-8 ") << QByteArray("utf-8");
    QTest::newRow("first of two") << QByteArray("text/plain; charset=utf-8; charset=latin1")
                                  << QByteArray("utf-8");
    QTest::newRow("parameter without a value")
        << QByteArray("text/plain; flag; charset=utf-8") << QByteArray("utf-8");
    QTest::newRow("longer name ending in charset")
        << QByteArray("text/plain; xcharset=utf-8") << QByteArray();
    QTest::newRow("empty value") << QByteArray("text/plain; charset=") << QByteArray();
}

void TestBodyDecoding::charsetParameter()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, expected);
    QCOMPARE(::charsetParameter(contentType), expected);
}

void TestBodyDecoding::decoding_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("UTF-8") << QByteArray("text/plain; charset=utf-8") << QByteArray("Hà Nội")
                           << u"Hà Nội"_s;
    QTest::newRow("no charset is Latin-1")
        << QByteArray("text/plain") << QByteArray("caf\xE9") << u"café"_s;
    QTest::newRow("unknown charset is Latin-1")
        << QByteArray("text/plain; charset=x-unknown") << QByteArray("caf\xE9") << u"café"_s;
    QTest::newRow("koi8-r") << QByteArray("text/plain; charset=koi8-r")
                            << QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4") << u"Привет"_s;
    QTest::newRow("windows-1258") << QByteArray("text/plain; charset=windows-1258")
                                  << QByteArray("\xD0\xE0 N\xE3\xDEng")
                                  << u"\u0110\u00E0 N\u0103\u0303ng"_s;
    // Cut at the NUL, the name would read as a valid "utf-8".
    QTest::newRow("name with a NUL is unknown")
        << QByteArray("text/plain; charset=utf-8\0x", 27) << QByteArray("\xC3\xA9") << u"Ã©"_s;
    QTest::newRow("invalid UTF-8 replaced")
        << QByteArray("text/plain; charset=utf-8") << QByteArray("a\xFFz") << u"a\uFFFDz"_s;
    QTest::newRow("every byte kept as Latin-1")
        << QByteArray() << QByteArray("\x00\x80\xFF", 3) << QString::fromLatin1("\x00\x80\xFF", 3);
}

void TestBodyDecoding::decoding()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QCOMPARE(decodeBody(contentType, body), expected);
}

QTEST_GUILESS_MAIN(TestBodyDecoding)
#include "tst_bodydecoding.moc"
