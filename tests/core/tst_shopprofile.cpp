/*
 * Checks the form of the shop's constants instead of repeating their values, so that a number or
 * link can be replaced without touching the tests while a slip in its shape is still caught. Plain
 * values are matched against patterns, display texts are checked for composed Vietnamese letters,
 * and links are taken apart with QUrl. The caption is the exception: it is rebuilt from two other
 * constants and must equal the result.
 */
#include "coretext.h"
#include "shopprofile.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>

class TestShopProfile : public QObject
{
    Q_OBJECT

private slots:
    void constantsHaveTheirForm_data();
    void constantsHaveTheirForm();
    void textsAreComposed_data();
    void textsAreComposed();
    void linksAreHttpsWithTheirPaths();
    void addressServiceUrlIsPlainHttpJson();
    void captionIsOwnerThenHotline();
};

void TestShopProfile::constantsHaveTheirForm_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");

    // The digits are grouped by dots, three, four and three; the payment number in the next row
    // groups its ten digits differently.
    QTest::newRow("hotline 3.4.3")
        << toQString(ShopProfile::HotlineNumber) << QStringLiteral(R"(\d{3}\.\d{4}\.\d{3})");
    QTest::newRow("momo 4.3.3") << toQString(ShopProfile::MomoPayNumber)
                                << QStringLiteral(R"(\d{4}\.\d{3}\.\d{3})");
    QTest::newRow("vietcombank ten digits")
        << toQString(ShopProfile::VietcombankAccount) << QStringLiteral(R"(\d{10})");
    QTest::newRow("mb bank thirteen digits")
        << toQString(ShopProfile::MbBankAccount) << QStringLiteral(R"(\d{13})");
    // Labels joined by dots, with at least one dot. A scheme, port, slash or trailing dot does not
    // match.
    QTest::newRow("clipboard host is bare") << toQString(ShopProfile::ClipboardHost)
                                            << QStringLiteral(R"([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+)");
    QTest::newRow("service host is bare") << toQString(ShopProfile::AddressServiceHost)
                                          << QStringLiteral(R"([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+)");
    QTest::newRow("title is one line")
        << toQString(ShopProfile::ShopTitle) << QStringLiteral(R"([^\r\n]+)");
}

void TestShopProfile::constantsHaveTheirForm()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    // Anchoring makes the pattern cover the whole value. Without it eleven digits would pass as
    // ten, since a match inside the text would do.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    QVERIFY2(re.match(value).hasMatch(), qPrintable(value));
}

void TestShopProfile::textsAreComposed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("owner") << toQString(ShopProfile::OwnerName);
    QTest::newRow("holder") << toQString(ShopProfile::AccountHolder);
    QTest::newRow("title") << toQString(ShopProfile::ShopTitle);
}

void TestShopProfile::textsAreComposed()
{
    QFETCH(QString, text);
    QCOMPARE(text.normalized(QString::NormalizationForm_C), text);
    // Vietnamese with diacritics: at least one letter outside ASCII.
    QVERIFY(std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7f; }));
}

void TestShopProfile::linksAreHttpsWithTheirPaths()
{
    // StrictMode reports malformed characters as invalid, where the default tolerant mode would
    // quietly repair them.
    const QUrl site(toQString(ShopProfile::ShopSiteLink), QUrl::StrictMode);
    QVERIFY(site.isValid());
    QCOMPARE(site.scheme(), u"https");
    QCOMPARE(site.path(), u"/");

    const QUrl usb(toQString(ShopProfile::UsbFileLink), QUrl::StrictMode);
    QVERIFY(usb.isValid());
    QCOMPARE(usb.scheme(), u"https");
    // The path has to hold exactly one non-empty segment between /file/d/ and /view. The pattern
    // carries its own anchors here, as match alone searches anywhere.
    QVERIFY(
        QRegularExpression(QStringLiteral(R"(^/file/d/[^/]+/view$)")).match(usb.path()).hasMatch());
    QCOMPARE(usb.query(), u"usp=sharing");
}

void TestShopProfile::addressServiceUrlIsPlainHttpJson()
{
    const std::string_view serviceUrl = ShopProfile::AddressServiceUrl;
    const QUrl url(QString::fromUtf8(serviceUrl.data(), qsizetype(serviceUrl.size())),
                   QUrl::StrictMode);
    QCOMPARE(url.scheme(), u"http");
    // The host is also kept as a constant of its own, and this ties the two together so that one
    // cannot be changed alone.
    QCOMPARE(url.host(), toQString(ShopProfile::AddressServiceHost));
    // QUrl gives -1 when the address names no port, so the scheme's default applies.
    QCOMPARE(url.port(), -1);
    QCOMPARE(url.path(), u"/json");
    QVERIFY(!url.hasQuery());
}

void TestShopProfile::captionIsOwnerThenHotline()
{
    // The separator is a hyphen with one space on either side; changing the owner or the hotline
    // alone fails here if the caption does not follow.
    QCOMPARE(toQString(ShopProfile::Caption), toQString(ShopProfile::OwnerName)
                                                  + QStringLiteral(" - ")
                                                  + toQString(ShopProfile::HotlineNumber));
}

QTEST_GUILESS_MAIN(TestShopProfile)
#include "tst_shopprofile.moc"
