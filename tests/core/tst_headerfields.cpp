/*
 * Checks how header lines of an HTTP answer are split into name and value, and how the
 * Content-Length values found that way are weighed against each other and turned into a number.
 * The three stages are tested apart, each with its own table, but the second feeds its lines
 * through the splitter first, as a head would arrive. Disagreement between lengths is judged on
 * their text, and whether a text is a number is decided in the last stage. The length collector
 * keeps state from line to line, so it has to be cleared between two heads.
 */
#include "headerfields.h"

#include <QTest>

#include <optional>
#include <string>

namespace {

// Copies the characters into a QByteArray, which QCOMPARE can compare and print.
QByteArray bytes(std::string_view text)
{
    return {text.data(), qsizetype(text.size())};
}

// Copies nothing: the view points into the array, which must outlive it.
std::string_view view(const QByteArray &text)
{
    return {text.constData(), std::size_t(text.size())};
}

} // namespace

class TestHeaderFields : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void contentLengths_data();
    void contentLengths();
    void contentLengthNumber_data();
    void contentLengthNumber();
};

void TestHeaderFields::split_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("isField");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("plain") << QByteArray("Content-Length: 20") << true
                           << QByteArray("Content-Length") << QByteArray("20");
    // libcurl hands each line over with its end.
    QTest::newRow("with CRLF") << QByteArray("Content-Length: 20\r\n") << true
                               << QByteArray("Content-Length") << QByteArray("20");
    QTest::newRow("with a bare LF") << QByteArray("Content-Length: 20\n") << true
                                    << QByteArray("Content-Length") << QByteArray("20");
    // Blanks and the line end are cut from the value together, so a space and a tab before CRLF
    // leave just "20". The name keeps its case.
    QTest::newRow("no blank after the colon, blanks after the value")
        << QByteArray("content-length:20 \t\r\n") << true << QByteArray("content-length")
        << QByteArray("20");
    QTest::newRow("blanks before the colon")
        << QByteArray("X-Name \t: v") << true << QByteArray("X-Name") << QByteArray("v");
    QTest::newRow("empty value") << QByteArray("X-Empty:\r\n") << true << QByteArray("X-Empty")
                                 << QByteArray();
    // Only the first colon parts name from value.
    QTest::newRow("colon in the value")
        << QByteArray("Location: http://127.0.0.1:8080/") << true << QByteArray("Location")
        << QByteArray("http://127.0.0.1:8080/");
    // A status line has no colon, so it gives no field at all, which differs from a field with an
    // empty value.
    QTest::newRow("no colon") << QByteArray("HTTP/1.1 200 OK\r\n") << false << QByteArray()
                              << QByteArray();
    QTest::newRow("blank line ending the head")
        << QByteArray("\r\n") << false << QByteArray() << QByteArray();
}

void TestHeaderFields::split()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, isField);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);

    const std::optional<HeaderFields::Field> field = HeaderFields::split(view(line));
    QCOMPARE(field.has_value(), isField);
    // Name and value are compared only when there is a field; the empty arrays in the rows without
    // one are fillers.
    if (field) {
        QCOMPARE(bytes(field->name), name);
        QCOMPARE(bytes(field->value), value);
    }
}

void TestHeaderFields::contentLengths_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QByteArray>("length"); // the value the head gives, when trusted

    using Lines = QList<QByteArray>;
    // An empty length in a trusted row means that no value is expected, since a head without
    // Content-Length contradicts nothing.
    QTest::newRow("none") << Lines{"Content-Type: text/plain\r\n"} << true << QByteArray();
    QTest::newRow("one") << Lines{"Content-Length: 20\r\n"} << true << QByteArray("20");
    QTest::newRow("two that agree, in other case and blanks")
        << Lines{"Content-Length: 20\r\n", "content-length:20 \r\n"} << true << QByteArray("20");
    // The answer's end is not to be trusted whichever one a client took.
    QTest::newRow("two that disagree")
        << Lines{"Content-Length: 20\r\n", "Content-Length: 10\r\n"} << false << QByteArray();
    // The value has to be compared with what was taken before on every line, not just on the
    // second: 20 and 20 agree, then 21 breaks it.
    QTest::newRow("the third disagrees")
        << Lines{"Content-Length: 20", "Content-Length: 20", "Content-Length: 21"} << false
        << QByteArray();
    QTest::newRow("other headers in between")
        << Lines{"Content-Length: 5", "Content-Type: application/json", "Content-Length: 5"} << true
        << QByteArray("5");
    // The same number written differently is compared as text, as both
    // clients always have.
    QTest::newRow("leading zero") << Lines{"Content-Length: 20", "Content-Length: 020"} << false
                                  << QByteArray();
    // A lone value has nothing to disagree with, so it is handed back as it stands;
    // contentLengthNumber is what turns it down.
    QTest::newRow("not a number, alone")
        << Lines{"Content-Length: twenty"} << true << QByteArray("twenty");
}

void TestHeaderFields::contentLengths()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(bool, trusted);
    QFETCH(QByteArray, length);

    ContentLengthHeaders lengths;
    // Starts as true for heads without the header. Later it holds the result of the last take,
    // which is enough because in the rows that disagree the odd value comes last.
    bool taken = true;
    for (const QByteArray &line : lines) {
        const std::optional<HeaderFields::Field> field = HeaderFields::split(view(line));
        QVERIFY(field);
        if (HeaderFields::equalsIgnoringCase(field->name, "Content-Length"))
            taken = lengths.take(field->value);
    }
    QCOMPARE(taken, trusted);
    QCOMPARE(lengths.disagree(), !trusted);
    const std::optional<std::string_view> value = lengths.value();
    // Once two lines disagree no value is offered, not even the first one taken.
    QCOMPARE(value.has_value(), trusted && !length.isEmpty());
    if (value)
        QCOMPARE(bytes(*value), length);

    // The next answer after an interim one starts afresh.
    lengths.clear();
    QVERIFY(!lengths.disagree());
    QVERIFY(!lengths.value());
    // A different number is accepted after clear, so nothing of the earlier head is still
    // compared.
    QVERIFY(lengths.take("7"));
    QCOMPARE(lengths.value(), std::optional<std::string_view>("7"));
}

void TestHeaderFields::contentLengthNumber_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<quint64>("number");

    QTest::newRow("zero") << QByteArray("0") << true << quint64(0);
    QTest::newRow("twenty") << QByteArray("20") << true << quint64(20);
    // More than 32 bits can hold: 10 * 1024 * 1024 * 1024.
    QTest::newRow("10 GiB") << QByteArray("10737418240") << true << quint64(10737418240ULL);
    QTest::newRow("largest 64-bit")
        << QByteArray("18446744073709551615") << true << quint64(18446744073709551615ULL);
    // One more than the largest 64-bit value must give no number instead of wrapping round to 0.
    QTest::newRow("past 64 bits") << QByteArray("18446744073709551616") << false << quint64(0);
    QTest::newRow("empty") << QByteArray() << false << quint64(0);
    QTest::newRow("negative") << QByteArray("-20") << false << quint64(0);
    QTest::newRow("plus sign") << QByteArray("+20") << false << quint64(0);
    QTest::newRow("word") << QByteArray("twenty") << false << quint64(0);
    // The whole text has to be digits; reading up to the comma and returning 20 would be wrong
    // here.
    QTest::newRow("list of two") << QByteArray("20, 20") << false << quint64(0);
    QTest::newRow("hexadecimal") << QByteArray("0x14") << false << quint64(0);
}

void TestHeaderFields::contentLengthNumber()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, isNumber);
    QFETCH(quint64, number);

    // The leading :: is needed, because inside this class the plain name means the test slot and
    // hides the function under test.
    const std::optional<std::uint64_t> parsed = ::contentLengthNumber(view(value));
    QCOMPARE(parsed.has_value(), isNumber);
    if (parsed)
        QCOMPARE(quint64(*parsed), number);
}

QTEST_GUILESS_MAIN(TestHeaderFields)
#include "tst_headerfields.moc"
