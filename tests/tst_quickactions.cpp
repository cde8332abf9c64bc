// The clock line and the one-click actions, in a regional setting given
// through the environment as a user's settings are on Linux (LC_ALL).
#include "clickablelabel.h"
#include "coretext.h"
#include "modalboxreader.h"
#include "refusedserviceurl.h"
#include "refusingclipboard.h"
#include "shopprofile.h"
#include "tform1.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Receives the links the window opens, in place of the web browser.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void openUrl(const QUrl &url) { opened.append(url); }
};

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
    void copyActionsFillTheClipboard_data();
    void copyActionsFillTheClipboard();
    void clickOnTheClockLineLeavesItsText();
    void linksGoToTheDesktopsHandler_data();
    void linksGoToTheDesktopsHandler();
    void refusedClipboardIsReportedForEveryCopy_data();
    void refusedClipboardIsReportedForEveryCopy();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestQuickActions::init()
{
    QGuiApplication::clipboard()->clear();
    m_form = std::make_unique<TForm1>(refusedServiceUrl());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestQuickActions::cleanup()
{
    m_form.reset();
    QGuiApplication::clipboard()->clear();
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

    QTRY_VERIFY(m_form->LabelTime->text() != u"time");
    const QString shown = m_form->LabelTime->text();
    const QRegularExpressionMatch match =
        QRegularExpression(QLatin1String(expected.pattern)).match(shown);
    QVERIFY2(match.hasMatch(), qPrintable(shown));
    // Read right after the line changed, so the date cannot have moved on
    // unless the test runs across midnight.
    QCOMPARE(match.captured(expected.dayGroup).toInt(), QDate::currentDate().day());
    QCOMPARE(m_form->LabelTime->alignment(), Qt::AlignCenter);
}

void TestQuickActions::clockLineRepaintsOnlyWhenItsTextChanges()
{
    QTRY_VERIFY(m_form->LabelTime->text() != u"time");
    PaintCounter counter;
    m_form->LabelTime->installEventFilter(&counter);
    QTest::qWait(3000);
    // Thirty ticks, three new seconds: one repaint a second (a fourth may
    // fall in when the wait straddles a boundary), not one a tick.
    QVERIFY2(counter.paints >= 2 && counter.paints <= 4,
             qPrintable(QString::number(counter.paints)));
}

void TestQuickActions::copyActionsFillTheClipboard_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("addressBox");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("Copy ip, looked-up text") << "Button1"
                                             << "203.0.113.7"
                                             << "203.0.113.7";
    QTest::newRow("Copy ip, edited text") << "Button1"
                                          << " edited by hand "
                                          << " edited by hand ";
    QTest::newRow("Copy ip, empty box") << "Button1"
                                        << ""
                                        << "";
    QTest::newRow("clock line, host name")
        << "LabelTime"
        << "203.0.113.7" << toQString(ShopProfile::ClipboardHost);
}

void TestQuickActions::copyActionsFillTheClipboard()
{
    QFETCH(QString, part);
    QFETCH(QString, addressBox);
    QFETCH(QString, clipboard);

    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    m_form->edtIP->setText(addressBox);
    QTest::mouseClick(m_form->findChild<QWidget *>(part), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestQuickActions::clickOnTheClockLineLeavesItsText()
{
    const QList<QPoint> spots = {QPoint(2, 2), m_form->LabelTime->rect().center(),
                                 m_form->LabelTime->rect().bottomRight()};
    for (const QPoint &spot : spots) {
        QGuiApplication::clipboard()->clear();
        const QString before = m_form->LabelTime->text();
        QTest::mouseClick(m_form->LabelTime, Qt::LeftButton, {}, spot);
        QCOMPARE(QGuiApplication::clipboard()->text(), toQString(ShopProfile::ClipboardHost));
        // The tick may have moved the clock meanwhile, but the click itself
        // never writes the host name onto the line.
        QVERIFY(m_form->LabelTime->text() == before
                || m_form->LabelTime->text() != toQString(ShopProfile::ClipboardHost));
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
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "openUrl");
    const auto restore =
        qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });

    QTest::mouseClick(m_form->findChild<QWidget *>(part), Qt::LeftButton);
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(link)});
    QCOMPARE(catcher.opened.constFirst().toString(QUrl::FullyEncoded), link);
}

void TestQuickActions::refusedClipboardIsReportedForEveryCopy_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("Copy ip") << "Button1";
    QTest::newRow("clock line") << "LabelTime";
}

void TestQuickActions::refusedClipboardIsReportedForEveryCopy()
{
    QFETCH(QString, part);
    m_form->setClipboardWriter(std::make_unique<RefusingClipboard>(
        QStringLiteral("Cannot open clipboard: Access is denied.")));
    SeenBox seen;
    readAndCloseNextBox(&seen);

    QTest::mouseClick(m_form->findChild<QWidget *>(part), Qt::LeftButton);
    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, u"Cannot open clipboard: Access is denied.");
}

QTEST_MAIN(TestQuickActions)
#include "tst_quickactions.moc"
