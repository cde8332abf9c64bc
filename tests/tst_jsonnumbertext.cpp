#include "coretext.h"
#include "jsonnumbertext.h"

#include <QTest>

class TestJsonNumberText : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
};

void TestJsonNumberText::numbers_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<QString>("expected");

    const QString point = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    auto row = [&](const char *name, const QByteArray &number, const QString &separator,
                   const char *expected) {
        QTest::newRow(name) << number << separator << true << QString::fromLatin1(expected);
    };
    auto fails = [](const char *name, const QByteArray &number) {
        QTest::newRow(name) << number << QStringLiteral(".") << false << QString();
    };

    row("integer", "5", point, "5");
    row("trailing zero dropped", "2.50", point, "2.5");
    row("comma separator", "2.50", comma, "2,5");
    row("negative", "-2.5", point, "-2.5");
    row("zero", "0", point, "0");
    // Zero's sign is not shown, whichever way it was written.
    row("negative zero integer", "-0", point, "0");
    row("negative zero float", "-0.0", point, "0");
    row("one tenth", "0.1", point, "0.1");
    row("exponent giving an integer", "1E2", point, "100");

    // Fixed notation up to 15 digits before the separator.
    row("15 integer digits", "1e14", point, "100000000000000");
    row("16 integer digits", "1e15", point, "1E15");
    row("rounded to 15 digits", "999999999999999.4", point, "999999999999999");
    row("rounding carries into a 16th digit", "999999999999999.9", point, "1E15");
    row("15 significant digits", "0.1234567890123456789", point, "0.123456789012346");
    row("16 significant digits", "1234567890.123456", point, "1234567890.12346");

    // Small magnitudes: fixed from 0.0001 on, scientific below.
    row("one ten-thousandth", "0.0001", point, "0.0001");
    row("one ten-thousandth with a comma", "0.0001", comma, "0,0001");
    // Often described as the last fixed value; the general format writes it
    // in scientific notation.
    row("one hundred-thousandth", "0.00001", point, "1E-5");
    row("just below a ten-thousandth", "0.000099999", point, "9.9999E-5");
    row("negative exponent", "1e-7", point, "1E-7");
    row("negative mantissa and exponent", "-2.5e-7", point, "-2.5E-7");
    row("large", "1.5e20", point, "1.5E20");
    row("large with a comma", "1.5e20", comma, "1,5E20");
    row("largest double", "1.7976931348623157e308", point, "1.79769313486232E308");
    row("smallest denormal", "5e-324", point, "4.94065645841247E-324");
    row("underflow reads as zero", "1e-400", point, "0");

    // Long integers: more than eleven characters without a point.
    row("eleven characters through the double", "12345678901", point, "12345678901");
    row("eleven characters with a sign", "-1234567890", point, "-1234567890");
    row("twelve characters as an integer", "123456789012", point, "123456789012");
    row("twelve characters with a sign", "-12345678901", point, "-12345678901");
    row("long integer has no grouping", "123456789012", comma, "123456789012");
    // Read through a double these would lose their last digits.
    row("largest int64", "9223372036854775807", point, "9223372036854775807");
    row("smallest int64", "-9223372036854775808", point, "-9223372036854775808");
    row("long float with a point stays a double", "1234567890123456.0", point,
        "1.23456789012346E15");

    fails("past int64", "9223372036854775808");
    fails("past uint64", "18446744073709551616");
    // An exponent is not part of an integer's text.
    fails("long integer with an exponent", "123456789012e0");
    fails("too large for a double", "1e400");
    fails("too small for a double", "-1e400");
}

void TestJsonNumberText::numbers()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, decimalPoint);
    QFETCH(bool, converts);
    QFETCH(QString, expected);

    const std::optional<std::u16string> text =
        jsonNumberText(number.toStdString(), decimalPoint.toStdU16String());
    QCOMPARE(text.has_value(), converts);
    if (converts)
        QCOMPARE(toQString(*text), expected);
}

QTEST_GUILESS_MAIN(TestJsonNumberText)
#include "tst_jsonnumbertext.moc"
