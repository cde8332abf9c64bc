// The shared table of JSON numbers (cases/numbercases.h) as the address box
// shows them. The Qt application object puts the desktop's locale into the
// C library, as in the program; run as tst_jsonnumbertext_vi_VN, that
// locale writes and reads numbers with a decimal comma.
#include "coretext.h"
#include "jsonnumbertext.h"
#include "numbercases.h"

#include <QTest>

#include <clocale>

class TestJsonNumberText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void numbers_data();
    void numbers();
};

void TestJsonNumberText::initTestCase()
{
    // The run under a decimal-comma locale proves nothing if the locale did
    // not take.
    const QByteArray expected = qgetenv("EXPECTED_C_DECIMAL_POINT");
    if (!expected.isEmpty())
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), expected);
}

void TestJsonNumberText::numbers_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<QString>("expected");

    for (const NumberCase &number : NumberCases) {
        QTest::newRow(number.name)
            << QByteArray(number.number.data(), qsizetype(number.number.size()))
            << toQString(number.decimalSeparator) << number.converts << toQString(number.expected);
    }
}

void TestJsonNumberText::numbers()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, decimalSeparator);
    QFETCH(bool, converts);
    QFETCH(QString, expected);

    const std::optional<std::u16string> text =
        jsonNumberText(number.toStdString(), decimalSeparator.toStdU16String());
    QCOMPARE(text.has_value(), converts);
    if (converts)
        QCOMPARE(toQString(*text), expected);
}

QTEST_GUILESS_MAIN(TestJsonNumberText)
#include "tst_jsonnumbertext.moc"
