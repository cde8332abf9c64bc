// Every clipboard write of the window: what each click puts there, and how
// a clipboard that refuses is reported, for each action that writes.
#include "clickablelabel.h"
#include "clipboardclicks.h"
#include "formbutton.h"
#include "messagepanel.h"
#include "modalboxreader.h"
#include "notices.h"
#include "paneltext.h"
#include "refusingclipboard.h"
#include "shopprofile.h"
#include "shownwindow.h"
#include "tform1.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <memory>

// init() opens a plain window for each test. The refusal test opens it again with a clipboard of
// its own, and cleanup() closes whichever window is open last.
class TestClipboardActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clicksFillTheClipboard_data();
    void clicksFillTheClipboard();
    void refusedClipboardShowsTheErrorBoxAndChangesNothingElse_data();
    void refusedClipboardShowsTheErrorBoxAndChangesNothingElse();

private:
    ShownWindow m_window;
};

void TestClipboardActions::init()
{
    QVERIFY(m_window.open());
}

void TestClipboardActions::cleanup()
{
    m_window.close();
}

void TestClipboardActions::clicksFillTheClipboard_data()
{
    // The rows are shared, so their columns must keep the names and types fetched in
    // clicksFillTheClipboard(): panel, addressBox, clicks and clipboard.
    ClipboardClicks::addColumnsAndRows();
}

void TestClipboardActions::clicksFillTheClipboard()
{
    QFETCH(QString, panel);
    QFETCH(QString, addressBox);
    QFETCH(QStringList, clicks);
    QFETCH(QString, clipboard);

    // The result of run() is checked first, so that a failed run is not reported as wrong
    // clipboard text.
    QVERIFY(ClipboardClicks::run(*m_window, panel, addressBox, clicks));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestClipboardActions::refusedClipboardShowsTheErrorBoxAndChangesNothingElse_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("panelAfter");

    // The platform's message, shown with a full stop unless it has one.
    struct Failure
    {
        const char *name;
        QString message;
        QString shown;
    };
    // The first message already ends in a full stop and must not gain a second. The other two lack
    // one, so "Out of system resources" is expected as "Out of system resources."
    const Failure failures[] = {
        {"cannot open, system text with its full stop",
         QStringLiteral("Cannot open clipboard: Access is denied."),
         QStringLiteral("Cannot open clipboard: Access is denied.")},
        {"cannot open, system text without one",
         QStringLiteral("Cannot open clipboard: Another program holds the clipboard"),
         QStringLiteral("Cannot open clipboard: Another program holds the clipboard.")},
        {"text not placed", QStringLiteral("Out of system resources"),
         QStringLiteral("Out of system resources.")},
    };
    // "Bank" has written its lines before it copies them, and keeps them;
    // the other copies leave the typed panel as it was.
    struct Action
    {
        const char *name;
        const char *part;
        QString panelAfter;
    };
    // The part is the widget's object name. For "Bank" the panel is expected to hold the payment
    // lines in place of the typed text, although the copy failed.
    const Action actions[] = {
        {"Bank", "btnBank", panelText(PaymentDetails())},
        {"Copy ip", "Button1", QStringLiteral("typed at the PC")},
        {"clock line", "LabelTime", QStringLiteral("typed at the PC")},
    };
    // Each action is paired with each failure, three by three, which gives nine rows such as
    // "Bank, text not placed". An action added to the table is tested against all failures without
    // further code.
    for (const Action &action : actions) {
        for (const Failure &failure : failures) {
            QTest::addRow("%s, %s", action.name, failure.name)
                << action.part << failure.message << failure.shown << action.panelAfter;
        }
    }
}

void TestClipboardActions::refusedClipboardShowsTheErrorBoxAndChangesNothingElse()
{
    QFETCH(QString, part);
    QFETCH(QString, failure);
    QFETCH(QString, shown);
    QFETCH(QString, panelAfter);

    // The refusing clipboard counts through this pointer, so the variable is declared outside it
    // and read after the click.
    int attempts = 0;
    QVERIFY(m_window.open(refusedServiceUrl(),
                          std::make_unique<RefusingClipboard>(failure, &attempts)));
    // Known text goes into both the panel and the address box, so that a change to either is seen
    // after the click.
    m_window->Memo1->setPlainText(QStringLiteral("typed at the PC"));
    m_window->edtIP->setText(QStringLiteral("203.0.113.7"));
    SeenBox seen;
    // Has to be set up before the click: the box opens while the click is being handled, and with
    // nobody to close it mouseClick() would not return.
    readAndCloseNextBox(&seen);

    QTest::mouseClick(m_window->findChild<QWidget *>(part), Qt::LeftButton);

    // Exactly one attempt: the click did try to write, and it did not try again after the refusal.
    QCOMPARE(attempts, 1);
    QVERIFY(seen.shown);
    // These values were noted while the box was open, since it is closed by the time the click
    // returns.
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());
    QCOMPARE(seen.text, shown);
    // Compared with the row's own value, because "Bank" rewrites the panel before it copies and
    // the other two actions leave it alone.
    QCOMPARE(m_window->Memo1->text(), panelAfter);
    QCOMPARE(m_window->edtIP->text(), u"203.0.113.7");
    // Ticks may move the clock meanwhile; the click never writes on it.
    QVERIFY(m_window->LabelTime->text() != toQString(ShopProfile::ClipboardHost));
}

QTEST_MAIN(TestClipboardActions)
#include "tst_clipboardactions.moc"
