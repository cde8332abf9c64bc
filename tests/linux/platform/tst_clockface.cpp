// The clock line's text (core) in the regional settings of Qt locales, as
// the Linux program reads them.
#include "clockface.h"
#include "coretext.h"
#include "qtregionalsettings.h"

#include <QTest>

namespace {

// A QDateTime built from a date and a time alone is in the machine's local zone, so the
// milliseconds this gives turn back into the same wall-clock fields in toLocal(), whatever zone
// the test runs in.
std::int64_t msecsOf(const QDateTime &local)
{
    return local.toMSecsSinceEpoch();
}

} // namespace

class TestClockFace : public QObject
{
    Q_OBJECT

private slots:
    void textFollowsTheLocale_data();
    void textFollowsTheLocale();
    void timeZoneFieldIsLeftOut_data();
    void timeZoneFieldIsLeftOut();
    void textChangesOncePerSecondAtTenTicksASecond();
    void anInstantInTheShownSecondChangesNothing();
    void readsTimeBeforeTheFirstUpdate();
    void decimalSeparatorFollowsTheLocale_data();
    void decimalSeparatorFollowsTheLocale();
};

void TestClockFace::textFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");

    // Day 5 and month 12 could each be taken for the other, so a swapped order shows in the text.
    // The one-digit minute and second show the padding, and the 250 ms must leave no trace.
    const QDateTime afternoon(QDate(2026, 12, 5), QTime(14, 5, 9, 250));
    QTest::newRow("en_US, month first, 12-hour") << "en_US" << afternoon << "12/5/26 2:05:09 PM";
    QTest::newRow("vi_VN, day first") << "vi_VN" << afternoon << "05/12/2026 14:05:09";
    QTest::newRow("de_DE, day first with dots") << "de_DE" << afternoon << "05.12.26 14:05:09";
    QTest::newRow("ja_JP, literals in the time")
        << "ja_JP" << afternoon << u"2026/12/05 14時05分09秒"_qs;

    const QDate day(2026, 12, 15);
    QTest::newRow("midnight to the millisecond: the date alone")
        << "en_US" << QDateTime(day, QTime(0, 0)) << "12/15/26";
    QTest::newRow("one millisecond past midnight")
        << "en_US" << QDateTime(day, QTime(0, 0, 0, 1)) << "12/15/26 12:00:00 AM";
    // Milliseconds are cut off, not rounded: 23:59:59.999 still reads 23:59:59 and stays on the
    // 15th.
    QTest::newRow("last millisecond of the day")
        << "vi_VN" << QDateTime(day, QTime(23, 59, 59, 999)) << "15/12/2026 23:59:59";
}

void TestClockFace::textFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, now);
    QFETCH(QString, text);

    const QtRegionalSettings regional{QLocale(locale)};
    const LocalTime local = regional.toLocal(msecsOf(now));
    const LocalTime expected{now.date().year(), now.date().month(),  now.date().day(),
                             now.time().hour(), now.time().minute(), now.time().second(),
                             now.time().msec()};
    // The fields are compared before any text, so a wrong conversion from milliseconds is not
    // mistaken for a wrong format.
    QVERIFY(local == expected);
    ClockFace clock{regional};
    QCOMPARE(toQString(clock.textAt(local)), text);
    // The same text must come out both ways: from fields through textAt(), and from milliseconds
    // through update() and text(). The first update() reports a change, because the clock has
    // shown no instant yet.
    QVERIFY(clock.update(msecsOf(now)));
    QCOMPARE(toQString(clock.text()), text);
}

void TestClockFace::timeZoneFieldIsLeftOut_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("withoutZone");

    QTest::newRow("zone at the end") << "HH:mm:ss t"
                                     << "HH:mm:ss";
    // The space that set the zone apart goes with it, here the one before the t; with the zone
    // first, it is the one after.
    QTest::newRow("zone after AM/PM") << "h:mm:ss AP t"
                                      << "h:mm:ss AP";
    QTest::newRow("zone first") << "t HH:mm:ss"
                                << "HH:mm:ss";
    QTest::newRow("no zone") << "HH:mm:ss"
                             << "HH:mm:ss";
    // Only the unquoted t is a zone field. The quoted pair must come through with its quotes, or
    // it would turn into a field itself.
    QTest::newRow("quoted t is a literal") << "HH 'tt' mm t"
                                           << "HH 'tt' mm";
}

void TestClockFace::timeZoneFieldIsLeftOut()
{
    QFETCH(QString, format);
    QFETCH(QString, withoutZone);
    QCOMPARE(QtRegionalSettings::withoutTimeZone(format), withoutZone);
}

void TestClockFace::textChangesOncePerSecondAtTenTicksASecond()
{
    const QtRegionalSettings regional{QLocale(QStringLiteral("de_DE"))};
    ClockFace clock{regional};
    // Starting 30 ms into a second keeps the ticks off the exact second: they fall at .030, .130
    // and so on up to .930. The fiftieth is at 09:00:04.930, so seconds 0 to 4 are shown and the
    // text changes five times, the first tick included.
    const QDateTime start(QDate(2026, 12, 15), QTime(9, 0, 0, 30));

    int changes = 0;
    std::u16string previous;
    for (int tick = 0; tick < 50; ++tick) {
        const bool changed = clock.update(msecsOf(start.addMSecs(tick * 100)));
        // An invariant of every tick: a change is reported exactly when the
        // text differs.
        QCOMPARE(changed, clock.text() != previous);
        changes += changed;
        previous = clock.text();
    }
    QCOMPARE(changes, 5);
    QCOMPARE(toQString(clock.text()), u"15.12.26 09:00:04");
}

void TestClockFace::anInstantInTheShownSecondChangesNothing()
{
    // Every 10 ms across local midnight, whose first millisecond has a text
    // of its own.
    const QtRegionalSettings regional{QLocale(QStringLiteral("de_DE"))};
    ClockFace clock{regional};
    // The steps land exactly on each full second: step 5 is 23:59:59.000 and step 105 is midnight
    // itself. The last one, step 399, is 00:00:02.940.
    const QDateTime start(QDate(2026, 12, 15), QTime(23, 59, 58, 950));

    int shown = 0;
    for (int step = 0; step < 400; ++step) {
        const QDateTime now = start.addMSecs(step * 10);
        const std::u16string before = clock.text();
        // Asked before update(), which would make this instant the shown one and the answer
        // meaningless. A true answer promises that update() can be skipped without missing a
        // change.
        const bool inShownSecond = clock.shows(msecsOf(now));
        const bool changed = clock.update(msecsOf(now));
        if (inShownSecond) {
            QVERIFY2(!changed, qPrintable(now.toString(Qt::ISODateWithMs)));
            QCOMPARE(toQString(clock.text()), toQString(before));
            ++shown;
        }
    }
    // All but the first instant of each second, midnight's first two
    // milliseconds and the very first step.
    QCOMPARE(shown, 400 - 6);
    QCOMPARE(toQString(clock.text()), u"16.12.26 00:00:02");
}

void TestClockFace::readsTimeBeforeTheFirstUpdate()
{
    const QtRegionalSettings regional{QLocale(QStringLiteral("en_US"))};
    const ClockFace clock{regional};
    QCOMPARE(toQString(clock.text()), u"time");
    // The placeholder stands for no second, so shows() must be false here. Otherwise a caller that
    // asks it first would never make the first update.
    QVERIFY(!clock.shows(msecsOf(QDateTime::currentDateTime())));
}

void TestClockFace::decimalSeparatorFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("C") << "C"
                       << ".";
    QTest::newRow("en_US") << "en_US"
                           << ".";
    QTest::newRow("de_DE") << "de_DE"
                           << ",";
    QTest::newRow("vi_VN") << "vi_VN"
                           << ",";
}

void TestClockFace::decimalSeparatorFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QCOMPARE(toQString(QtRegionalSettings(QLocale(locale)).decimalSeparator()), separator);
}

QTEST_GUILESS_MAIN(TestClockFace)
#include "tst_clockface.moc"
