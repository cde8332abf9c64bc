/*
 * Checks that VisualStyle turns a look's name into a style sheet for the whole application, and
 * that a wrong name shows an error box and leaves the sheet alone. The sheet belongs to qApp and
 * so is shared by the tests; each of them holds a StyleSheetGuard, which puts the earlier sheet
 * back. The two colour tests read the sheet as plain text and compare it with the OnyxBlue
 * constants: one reads the colour that follows a given rule, the other looks for each listed
 * colour anywhere in the sheet.
 */
#include "modalboxreader.h"
#include "palette.h"
#include "visualstyle.h"

#include <QApplication>
#include <QColor>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Restores the application's look after a test changed it.
class StyleSheetGuard
{
public:
    // Needs a living qApp, which QTEST_MAIN creates before the tests run.
    StyleSheetGuard()
        : m_sheet(qApp->styleSheet())
    {
    }
    // Also runs when a failed QVERIFY or QCOMPARE returns early, so the next test does not inherit
    // the sheet.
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
    void sheetPaintsWithThePalettesColours_data();
    void sheetPaintsWithThePalettesColours();
    void sheetLeavesNoColourUnnamed();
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
    // Starts from an empty sheet, so the TForm1 found below can only come from trySetStyle.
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
    // Has to come before trySetStyle: the box appears during that call, and the checks below read
    // seen as soon as it returns.
    readAndCloseNextBox(&seen);

    QVERIFY(!VisualStyle::trySetStyle(QStringLiteral("Onyx Blu")));

    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, u"Style 'Onyx Blu' not found");
    QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());
    QCOMPARE(seen.buttons.size(), 1);
    // The sheet was emptied above, so anything in it now would mean a failed call had still
    // applied part of a look.
    QVERIFY(qApp->styleSheet().isEmpty());
}

void TestVisualStyle::sheetPaintsWithThePalettesColours_data()
{
    QTest::addColumn<QString>("rule"); // the rule's text up to its colour
    QTest::addColumn<QColor>("colour");

    const auto colour = [](Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); };
    // A rule's text must match the sheet to the letter, line break and spaces included, because
    // the colour is read from the very place where the text ends.
    QTest::newRow("window") << "TForm1 {\n    background-color: " << colour(OnyxBlue::Window);
    QTest::newRow("text") << "QWidget {\n    color: " << colour(OnyxBlue::Text);
    QTest::newRow("panel") << "QFrame#Panel2 {\n    background-color: " << colour(OnyxBlue::Panel);
    // With no selector in front, this row and the next check the first place in the sheet that
    // sets the property.
    QTest::newRow("panel light") << "border-top-color: " << colour(OnyxBlue::PanelLight);
    QTest::newRow("panel shadow") << "border-bottom-color: " << colour(OnyxBlue::PanelShadow);
    QTest::newRow("title") << "QLabel#Label1 {\n    color: " << colour(OnyxBlue::Title);
    QTest::newRow("title under the pointer")
        << "QLabel#Label1:hover {\n    color: " << colour(OnyxBlue::TitleHover);
    QTest::newRow("boxes") << "QPlainTextEdit {\n    background-color: " << colour(OnyxBlue::Box);
    QTest::newRow("selection") << "selection-background-color: " << colour(OnyxBlue::Selection);
    QTest::newRow("focus") << "QPlainTextEdit:focus {\n    border-color: "
                           << colour(OnyxBlue::Focus);
    QTest::newRow("buttons") << "QPushButton {\n    background-color: " << colour(OnyxBlue::Button);
    // An id selector outweighs QPushButton:pressed, so without :!pressed the hover colour would
    // stay while the button is held down.
    QTest::newRow("button under the pointer")
        << "QPushButton#btnFlash:hover:!pressed {\n    background-color: "
        << colour(OnyxBlue::ButtonHover);
    QTest::newRow("frame under the pointer")
        << "QPushButton:hover {\n    border-color: " << colour(OnyxBlue::Focus);
    QTest::newRow("button pressed")
        << "QPushButton:pressed {\n    background-color: " << colour(OnyxBlue::ButtonPressed);
}

void TestVisualStyle::sheetPaintsWithThePalettesColours()
{
    QFETCH(QString, rule);
    QFETCH(QColor, colour);
    StyleSheetGuard guard;
    QVERIFY(VisualStyle::trySetStyle(QStringLiteral("Onyx Blue")));
    const QString sheet = qApp->styleSheet();
    const qsizetype at = sheet.indexOf(rule);
    QVERIFY2(at >= 0, qPrintable(rule));
    // Seven characters are the # and six hex digits. QColor::name() writes them in lower case,
    // QColor(16, 32, 255) as "#1020ff", and the sheet has to use the same form for the strings to
    // be equal.
    QCOMPARE(sheet.mid(at + rule.size(), 7), colour.name());
}

void TestVisualStyle::sheetLeavesNoColourUnnamed()
{
    StyleSheetGuard guard;
    QVERIFY(VisualStyle::trySetStyle(QStringLiteral("Onyx Blue")));
    const QString sheet = qApp->styleSheet();
    // Every colour name was filled in from the palette, and every colour of
    // the palette is used.
    QVERIFY2(!sheet.contains(u'@'), qPrintable(sheet));
    // The list is kept by hand: a colour added to the palette is checked only once it is added
    // here too.
    for (const Rgb rgb : {OnyxBlue::Window,
                          OnyxBlue::Text,
                          OnyxBlue::Panel,
                          OnyxBlue::PanelBorder,
                          OnyxBlue::PanelLight,
                          OnyxBlue::PanelShadow,
                          OnyxBlue::Title,
                          OnyxBlue::TitleHover,
                          OnyxBlue::Box,
                          OnyxBlue::BoxText,
                          OnyxBlue::BoxBorder,
                          OnyxBlue::Selection,
                          OnyxBlue::SelectionText,
                          OnyxBlue::Button,
                          OnyxBlue::ButtonText,
                          OnyxBlue::ButtonBorder,
                          OnyxBlue::ButtonHover,
                          OnyxBlue::ButtonPressed,
                          OnyxBlue::ButtonPressedBorder,
                          OnyxBlue::ButtonPressedText,
                          OnyxBlue::Focus}) {
        const QString name = QColor(rgb.r, rgb.g, rgb.b).name();
        QVERIFY2(sheet.contains(name), qPrintable(name));
    }
}

QTEST_MAIN(TestVisualStyle)
#include "tst_visualstyle.moc"
