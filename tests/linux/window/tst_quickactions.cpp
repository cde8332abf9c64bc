// The clock line and the links, in a regional setting given through the
// environment as a user's settings are on Linux (LC_ALL). Only
// clockLineFollowsTheRegionalSetting depends on the setting, and only it
// runs again for each of the others (tests/CMakeLists.txt). The copies are
// tst_clipboardactions's.
#include "clickablelabel.h"
#include "coretext.h"
#include "formbutton.h"
#include "linkcatcher.h"
#include "shopprofile.h"
#include "shownwindow.h"
#include "tform1.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestQuickActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clockLineFollowsTheRegionalSetting();
    void clockLineRepaintsOnlyWhenItsTextChanges();
    void clickOnTheClockLineLeavesItsText();
    void linksGoToTheDesktopsHandler_data();
    void linksGoToTheDesktopsHandler();
    void aDoubleClickActsOnce_data();
    void aDoubleClickActsOnce();
    void aLabelActsWhenTheButtonComesUpOverIt_data();
    void aLabelActsWhenTheButtonComesUpOverIt();

private:
    ShownWindow m_window;
};

void TestQuickActions::init()
{
    QVERIFY(m_window.open());
}

void TestQuickActions::cleanup()
{
    m_window.close();
}

void TestQuickActions::clockLineFollowsTheRegionalSetting()
{
    // Each regional setting this test is registered with, and how its
    // clock line reads; captures: the date's day field.
    struct Expected
    {
        const char *pattern;
        int dayGroup;
    };
    static const QHash<QString, Expected> byLocale = {
        {u"en_US"_qs, {R"(^(\d{1,2})/(\d{1,2})/\d{2} \d{1,2}:\d{2}:\d{2} (AM|PM)$)", 2}},
        {u"vi_VN"_qs, {R"(^(\d{2})/(\d{2})/\d{4} \d{2}:\d{2}:\d{2}$)", 1}},
        {u"de_DE"_qs, {R"(^(\d{2})\.(\d{2})\.\d{2} \d{2}:\d{2}:\d{2}$)", 1}},
    };
    const QString locale = QLocale::system().name();
    QVERIFY2(byLocale.contains(locale), qPrintable(u"run with LC_ALL set, not "_qs + locale));
    const Expected expected = byLocale.value(locale);

    QTRY_VERIFY(m_window->LabelTime->text() != u"time");
    const QString shown = m_window->LabelTime->text();
    const QRegularExpressionMatch match =
        QRegularExpression(QLatin1String(expected.pattern)).match(shown);
    QVERIFY2(match.hasMatch(), qPrintable(shown));
    // Read right after the line changed, so the date cannot have moved on
    // unless the test runs across midnight.
    QCOMPARE(match.captured(expected.dayGroup).toInt(), QDate::currentDate().day());
    QCOMPARE(m_window->LabelTime->alignment(), Qt::AlignCenter);
}

void TestQuickActions::clockLineRepaintsOnlyWhenItsTextChanges()
{
    QTRY_VERIFY(m_window->LabelTime->text() != u"time");
    PaintCounter counter;
    PaintCounter window;
    m_window->LabelTime->installEventFilter(&counter);
    m_window->installEventFilter(&window);
    QTest::qWait(3000);
    // Thirty ticks, three new seconds: one repaint a second (a fourth may
    // fall in when the wait straddles a boundary), not one a tick.
    QVERIFY2(counter.paints >= 2 && counter.paints <= 4,
             qPrintable(QString::number(counter.paints)));
    // The line paints its own background: the window beneath is left alone.
    QCOMPARE(window.paints, 0);
}

void TestQuickActions::clickOnTheClockLineLeavesItsText()
{
    const QList<QPoint> spots = {QPoint(2, 2), m_window->LabelTime->rect().center(),
                                 m_window->LabelTime->rect().bottomRight()};
    for (const QPoint &spot : spots) {
        QGuiApplication::clipboard()->clear();
        const QString before = m_window->LabelTime->text();
        QTest::mouseClick(m_window->LabelTime, Qt::LeftButton, {}, spot);
        QCOMPARE(QGuiApplication::clipboard()->text(), toQString(ShopProfile::ClipboardHost));
        // The tick may have moved the clock meanwhile, but the click itself
        // never writes the host name onto the line.
        QVERIFY(m_window->LabelTime->text() == before
                || m_window->LabelTime->text() != toQString(ShopProfile::ClipboardHost));
    }
}

void TestQuickActions::linksGoToTheDesktopsHandler_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("link");
    QTest::newRow("title") << "Label1" << toQString(ShopProfile::ShopSiteLink);
    QTest::newRow("Usb 1.9.7") << "Button3" << toQString(ShopProfile::UsbFileLink);
}

void TestQuickActions::linksGoToTheDesktopsHandler()
{
    QFETCH(QString, part);
    QFETCH(QString, link);

    LinkCatcher catcher;

    QTest::mouseClick(m_window->findChild<QWidget *>(part), Qt::LeftButton);
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(link)});
    QCOMPARE(catcher.opened.constFirst().toString(QUrl::FullyEncoded), link);
}

void TestQuickActions::aDoubleClickActsOnce_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("title") << "Label1";
    QTest::newRow("Usb 1.9.7") << "Button3";
    QTest::newRow("clock line") << "LabelTime";
    QTest::newRow("Copy ip") << "Button1";
    QTest::newRow("Bank") << "btnBank";
}

void TestQuickActions::aDoubleClickActsOnce()
{
    QFETCH(QString, part);

    LinkCatcher catcher;
    QSignalSpy copies(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QWidget *widget = m_window->findChild<QWidget *>(part);
    QVERIFY(widget);

    QTest::mouseClick(widget, Qt::LeftButton);
    const qsizetype linksOfOneClick = catcher.opened.size();
    const qsizetype copiesOfOneClick = copies.size();
    QVERIFY(linksOfOneClick + copiesOfOneClick > 0);

    // A double click as Qt delivers it: a click, then the second press as a
    // double-click event, then its release.
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    QCOMPARE(catcher.opened.size(), 2 * linksOfOneClick);
    QCOMPARE(copies.size(), 2 * copiesOfOneClick);
}

void TestQuickActions::aLabelActsWhenTheButtonComesUpOverIt_data()
{
    QTest::addColumn<bool>("press");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("links");

    QTest::newRow("down and up over the title") << true << QPoint(5, 5) << 1;
    QTest::newRow("up away from the title cancels") << true << QPoint(5, -20) << 0;
    QTest::newRow("up without a down on the title") << false << QPoint(5, 5) << 0;
}

void TestQuickActions::aLabelActsWhenTheButtonComesUpOverIt()
{
    QFETCH(bool, press);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, links);

    LinkCatcher catcher;

    if (press) {
        QTest::mousePress(m_window->Label1, Qt::LeftButton, {}, QPoint(5, 5));
        // Nothing yet while the button is down.
        QCOMPARE(catcher.opened.size(), 0);
    }
    QTest::mouseRelease(m_window->Label1, Qt::LeftButton, {}, releaseAt);
    QCOMPARE(catcher.opened.size(), links);
}

QTEST_MAIN(TestQuickActions)
#include "tst_quickactions.moc"
