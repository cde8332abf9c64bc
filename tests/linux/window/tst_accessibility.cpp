/*
 * Reads the names, descriptions and label relations that the window's widgets give to assistive
 * technology and compares them with the expected speech. A window is opened before each test and
 * closed after it, and the tests reach its widgets through the shared m_window. Two tests take
 * their rows from tables in which a part is named by its design, then find the widget by that
 * object name. The name test builds a fresh window of its own, since the clock line soon changes
 * its text.
 */
#include "clickablelabel.h"
#include "coretext.h"
#include "formbutton.h"
#include "messagepanel.h"
#include "refusedserviceurl.h"
#include "shownwindow.h"
#include "speechcases.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

// What a screen reader hears, read through the same accessibility interface
// it reads.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void partsAreSpokenByName_data();
    void partsAreSpokenByName();
    void everyButtonBoxAndLabelHasAName();
    void clockLineIsSpokenAsItReads();
    void addressBoxIsLabelledByYourIp();
    void clicksThatTheTextDoesNotExplainAreDescribed_data();
    void clicksThatTheTextDoesNotExplainAreDescribed();

private:
    static QString accessibleText(QWidget *widget, QAccessible::Text kind);

    ShownWindow m_window;
};

// A widget without an accessibility interface gives an empty string, so it shows up as a part
// without a name instead of crashing the test. Qt owns the interface; it must not be deleted here.
QString TestAccessibility::accessibleText(QWidget *widget, QAccessible::Text kind)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(kind) : QString();
}

void TestAccessibility::init()
{
    QVERIFY(m_window.open());
}

void TestAccessibility::cleanup()
{
    m_window.close();
}

void TestAccessibility::partsAreSpokenByName_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("name");

    // The row carries the design's object name because the test looks the widget up with
    // findChild().
    for (const SpokenNameCase &row : SpokenNameCases)
        QTest::newRow(row.name) << QString::fromLatin1(FormDesign::design(row.part).name)
                                << toQString(row.spoken);
}

void TestAccessibility::partsAreSpokenByName()
{
    QFETCH(QString, part);
    QFETCH(QString, name);
    // Shown, and read before the event loop turns: on a loaded machine the
    // wait for exposure can outlast the clock's first 100 ms, and the clock
    // line would no longer read its first text.
    m_window.create(refusedServiceUrl());
    // The arrow reaches the form's own show(), which returns without waiting for exposure.
    m_window->show();
    auto *widget = m_window->findChild<QWidget *>(part);
    QVERIFY(widget);
    QCOMPARE(accessibleText(widget, QAccessible::Name), name);
}

void TestAccessibility::everyButtonBoxAndLabelHasAName()
{
    // Also holds for a part added later: a screen reader says nothing
    // useful about an unnamed one.
    int checked = 0;
    // The search goes through all levels and so also meets helper widgets inside other widgets.
    // Those are skipped by type, as they need no name of their own.
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (!qobject_cast<QLabel *>(widget) && !qobject_cast<QAbstractButton *>(widget)
            && !qobject_cast<QLineEdit *>(widget) && !qobject_cast<MessagePanel *>(widget))
            continue;
        ++checked;
        // A name of blanks alone counts as none. The object name in the message tells which widget
        // failed.
        QVERIFY2(!accessibleText(widget, QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(widget->objectName()));
    }
    // The exact count keeps the loop from passing without having checked anything. It has to be
    // changed when a label, button, line edit or panel is added or removed.
    QCOMPARE(checked, 10);
}

void TestAccessibility::clockLineIsSpokenAsItReads()
{
    // The timer's handler is called by hand, so the test need not wait for a tick.
    m_window->behaviour().Timer1Timer();
    const QString shown = m_window->LabelTime->text();
    // Makes sure the text has moved on from its first value; a name fixed when the window was
    // built would otherwise still match.
    QVERIFY(shown != u"time");
    QCOMPARE(accessibleText(m_window->LabelTime, QAccessible::Name), shown);
}

void TestAccessibility::addressBoxIsLabelledByYourIp()
{
    // Asks the box for the objects that label it, the relation a screen reader follows to announce
    // a field by its caption.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(m_window->edtIP);
    QVERIFY(box);
    const auto labels = box->relations(QAccessible::Label);
    // The size is checked before first(), which must not be called on an empty list.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), m_window->Label2);
}

void TestAccessibility::clicksThatTheTextDoesNotExplainAreDescribed_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("mentions");

    for (const ClickDescriptionCase &row : ClickDescriptionCases)
        QTest::newRow(row.name) << QString::fromLatin1(FormDesign::design(row.part).name)
                                << toQString(row.mentions);
}

void TestAccessibility::clicksThatTheTextDoesNotExplainAreDescribed()
{
    QFETCH(QString, part);
    QFETCH(QString, mentions);
    auto *widget = m_window->findChild<QWidget *>(part);
    QVERIFY(widget);
    const QString description = accessibleText(widget, QAccessible::Description);
    // Only the key words have to appear, in either case, so the description can be reworded
    // without touching the table.
    QVERIFY2(description.contains(mentions, Qt::CaseInsensitive), qPrintable(description));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
