/*
 * Holds the two notices shown to a customer to their exact wording, and checks that their lines
 * are fit to be added one at a time. The flash notice is compared with literal text, while the
 * payment lines are compared with labels joined to the ShopProfile constants, so a changed
 * constant needs no change here.
 */
#include "coretext.h"
#include "notices.h"
#include "shopprofile.h"

#include <QTest>

class TestNotices : public QObject
{
    Q_OBJECT

private slots:
    void flashNoticeReadsExactly();
    void paymentDetailsAreBuiltFromTheShopsConstants();
    void everyLineIsComposedAndSingle();
    void linesArePausedBetween();
};

void TestNotices::flashNoticeReadsExactly()
{
    const QStringList expected = {
        u"*** L\u01b0u \u00dd ***"_qs,
        u"- \u0110i\u1ec7n tho\u1ea1i c\u1ee7a b\u1ea1n \u0111ang trong qu\u00e1 tr\u00ecnh FLASH"_qs,
        u"- Qu\u00e1 tr\u00ecnh FLASH di\u1ec5n ra trong v\u00e0i ph\u00fat"_qs,
        u"- Xin vui l\u00f2ng kh\u00f4ng ch\u1ea1m v\u00e0o \u0111i\u1ec7n tho\u1ea1i v\u00e0 PC"_qs,
        u"- Ch\u1edd \u0111\u1ebfn khi FLASH xong..."_qs,
        u"- \u0110i\u1ec7n tho\u1ea1i c\u1ee7a b\u1ea1n s\u1ebd t\u1ef1 l\u00ean"_qs,
        u"..........Thank You !"_qs,
    };
    QCOMPARE(toQStringList(FlashNotice()), expected);
}

void TestNotices::paymentDetailsAreBuiltFromTheShopsConstants()
{
    const QStringList lines = toQStringList(PaymentDetails());
    // The count comes first because the lines are then read by index up to 5; a mismatch leaves
    // the test before that.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], u"* T\u00e0i Kho\u1ea3n Ng\u00e2n H\u00e0ng Vi\u1ec7t Nam *");
    QCOMPARE(lines[1], u"CTK: "_qs + toQString(ShopProfile::AccountHolder));
    QCOMPARE(lines[2], u"\u2022 Vietcombank: "_qs + toQString(ShopProfile::VietcombankAccount));
    QCOMPARE(lines[3], u"\u2022 MB Bank: "_qs + toQString(ShopProfile::MbBankAccount));
    QCOMPARE(lines[4], u"\u2022 Momo Pay: "_qs + toQString(ShopProfile::MomoPayNumber));
    // The same hotline as the window caption.
    QCOMPARE(lines[5], u"Hotline: "_qs + toQString(ShopProfile::HotlineNumber));
}

void TestNotices::everyLineIsComposedAndSingle()
{
    for (const QString &line : toQStringList(FlashNotice()) + toQStringList(PaymentDetails())) {
        // Normalizing to composed form must change nothing: a letter written as a base plus a
        // combining mark would come back different.
        QCOMPARE(line.normalized(QString::NormalizationForm_C), line);
        // A break inside a line would turn one entry into two.
        QVERIFY2(!line.contains(u'\n') && !line.contains(u'\r'), qPrintable(line));
    }
}

void TestNotices::linesArePausedBetween()
{
    QCOMPARE(NoticeLinePauseMs, 50);
}

QTEST_GUILESS_MAIN(TestNotices)
#include "tst_notices.moc"
