#include "modalboxreader.h"
#include "visualstyle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Restores the application's look after a test changed it.
class StyleSheetGuard
{
public:
    StyleSheetGuard()
        : m_sheet(qApp->styleSheet())
    {
    }
    ~StyleSheetGuard() { qApp->setStyleSheet(m_sheet); }
    StyleSheetGuard(const StyleSheetGuard &) = delete;
    StyleSheetGuard &operator=(const StyleSheetGuard &) = delete;

private:
    QString m_sheet;
};

} // namespace

class TestVisualStyle : public QObject
{
    Q_OBJECT

private slots:
    void knownNamesApplyTheLook_data();
    void knownNamesApplyTheLook();
    void unknownNameShowsTheErrorBoxAndKeepsTheSystemLook();
};

void TestVisualStyle::knownNamesApplyTheLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as named") << "Onyx Blue";
    QTest::newRow("lower case") << "onyx blue";
    QTest::newRow("upper case") << "ONYX BLUE";
}

void TestVisualStyle::knownNamesApplyTheLook()
{
    QFETCH(QString, name);
    StyleSheetGuard guard;
    qApp->setStyleSheet({});
    QVERIFY(VisualStyle::trySetStyle(name));
    QVERIFY(qApp->styleSheet().contains(u"TForm1"));
    QVERIFY(VisualStyle::available().contains(u"Onyx Blue"_qs));
}

void TestVisualStyle::unknownNameShowsTheErrorBoxAndKeepsTheSystemLook()
{
    StyleSheetGuard guard;
    qApp->setStyleSheet({});
    SeenBox seen;
    readAndCloseNextBox(&seen);

    QVERIFY(!VisualStyle::trySetStyle(QStringLiteral("Onyx Blu")));

    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, u"Style 'Onyx Blu' not found");
    QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());
    QCOMPARE(seen.buttons.size(), 1);
    QVERIFY(qApp->styleSheet().isEmpty());
}

QTEST_MAIN(TestVisualStyle)
#include "tst_visualstyle.moc"
