/*
 * Checks how the charset parameter is read out of a Content-Type header value. Each data row pairs
 * a header with the bytes expected back, and the one test function runs once per row. An empty
 * result stands both for no charset and for one that is refused or blank.
 */
#include "contenttype.h"

#include <QTest>

class TestContentType : public QObject
{
    Q_OBJECT

private slots:
    void charsetParameter_data();
    void charsetParameter();
};

void TestContentType::charsetParameter_data()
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
    // The backslash is dropped and the quote it protects is kept, so a"b comes back as three
    // characters.
    QTest::newRow("quoted with an escaped quote")
        << QByteArray(R"(text/plain; charset="a\"b")") << QByteArray("a\"b");
    QTest::newRow("quoted semicolon does not end it")
        << QByteArray(R"(text/plain; charset="x;y"; format=flowed)") << QByteArray("x;y");
    QTest::newRow("after another parameter")
        << QByteArray("text/plain; format=flowed; charset=koi8-r") << QByteArray("koi8-r");
    // A plain search for "charset=" would stop inside the quoted title and give x; the quoted
    // value has to be skipped whole to reach koi8-r.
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
    // Cut at the NUL, the name would reach a converter as a valid "utf-8".
    QTest::newRow("name with a NUL names none")
        << QByteArray("text/plain; charset=utf-8\0x", 27) << QByteArray();
}

void TestContentType::charsetParameter()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, expected);
    // The leading :: is needed, as the slot of the same name hides the free function here. Passing
    // the size keeps bytes after a NUL, so the last row arrives as all 27.
    const std::string charset =
        ::charsetParameter({contentType.constData(), std::size_t(contentType.size())});
    QCOMPARE(QByteArray::fromStdString(charset), expected);
}

QTEST_GUILESS_MAIN(TestContentType)
#include "tst_contenttype.moc"
