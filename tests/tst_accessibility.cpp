#include "clickablelabel.h"
#include "messagepanel.h"
#include "refusedserviceurl.h"
#include "shopprofile.h"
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

    std::unique_ptr<TForm1> m_form;
};

QString TestAccessibility::accessibleText(QWidget *widget, QAccessible::Text kind)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(kind) : QString();
}

void TestAccessibility::init()
{
    m_form = std::make_unique<TForm1>(refusedServiceUrl());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestAccessibility::cleanup()
{
    m_form.reset();
}

void TestAccessibility::partsAreSpokenByName_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("name");

    QTest::newRow("title") << "Label1" << ShopProfile::ShopTitle.toString();
    QTest::newRow("clock line before the first tick") << "LabelTime" << "time";
    QTest::newRow("Flash") << "btnFlash" << "Flash";
    QTest::newRow("Usb 1.9.7") << "Button3" << "Usb 1.9.7";
    QTest::newRow("Clean Text") << "btnClear" << "Clean Text";
    QTest::newRow("Bank") << "btnBank" << "Bank";
    QTest::newRow("message panel") << "Memo1" << "Messages";
    QTest::newRow("Your IP label") << "Label2" << "Your IP :";
    QTest::newRow("address box") << "edtIP" << "Public IP address";
    QTest::newRow("Copy ip") << "Button1" << "Copy ip";
}

void TestAccessibility::partsAreSpokenByName()
{
    QFETCH(QString, part);
    QFETCH(QString, name);
    auto *widget = m_form->findChild<QWidget *>(part);
    QVERIFY(widget);
    QCOMPARE(accessibleText(widget, QAccessible::Name), name);
}

void TestAccessibility::everyButtonBoxAndLabelHasAName()
{
    // Also holds for a part added later: a screen reader says nothing
    // useful about an unnamed one.
    int checked = 0;
    for (QWidget *widget : m_form->findChildren<QWidget *>()) {
        if (!qobject_cast<QLabel *>(widget) && !qobject_cast<QAbstractButton *>(widget)
            && !qobject_cast<QLineEdit *>(widget) && !qobject_cast<MessagePanel *>(widget))
            continue;
        ++checked;
        QVERIFY2(!accessibleText(widget, QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(widget->objectName()));
    }
    QCOMPARE(checked, 10);
}

void TestAccessibility::clockLineIsSpokenAsItReads()
{
    m_form->Timer1Timer();
    const QString shown = m_form->LabelTime->text();
    QVERIFY(shown != u"time");
    QCOMPARE(accessibleText(m_form->LabelTime, QAccessible::Name), shown);
}

void TestAccessibility::addressBoxIsLabelledByYourIp()
{
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(m_form->edtIP);
    QVERIFY(box);
    const auto labels = box->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), m_form->Label2);
}

void TestAccessibility::clicksThatTheTextDoesNotExplainAreDescribed_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("title opens the shop's site") << "Label1" << "web site";
    QTest::newRow("Usb 1.9.7 opens the download page") << "Button3" << "download";
    QTest::newRow("clock line copies a host name") << "LabelTime" << "clipboard";
    QTest::newRow("Copy ip copies") << "Button1" << "clipboard";
    QTest::newRow("Bank copies as well as shows") << "btnBank" << "clipboard";
}

void TestAccessibility::clicksThatTheTextDoesNotExplainAreDescribed()
{
    QFETCH(QString, part);
    QFETCH(QString, mentions);
    auto *widget = m_form->findChild<QWidget *>(part);
    QVERIFY(widget);
    const QString description = accessibleText(widget, QAccessible::Description);
    QVERIFY2(description.contains(mentions, Qt::CaseInsensitive), qPrintable(description));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
