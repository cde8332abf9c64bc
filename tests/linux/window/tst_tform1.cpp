/*
 * Checks the running window against the form's design: where its parts sit, what they show, how
 * they react to pointer and keys, and what the address lookup leaves behind. Most tests look at
 * the window that init() opens, while those about construction build a form of their own against a
 * loopback server or a refused URL. Much of the expected data comes from tables and design
 * constants in the headers, which the _data() functions turn into rows. Timing matters throughout:
 * the clock changes its text once the event loop turns, so some checks must run before that and
 * others wait for it.
 */
#include "clickablelabel.h"
#include "coretext.h"
#include "formbutton.h"
#include "layoutcases.h"
#include "loopbackhttpserver.h"
#include "messagepanel.h"
#include "notices.h"
#include "paneltext.h"
#include "partcases.h"
#include "refusedserviceurl.h"
#include "shopprofile.h"
#include "shownwindow.h"
#include "systemform.h"
#include "tform1.h"
#include "uifont.h"
#include "visualstyle.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

// Qt Test runs init() and cleanup() around each test function and, for the data-driven ones,
// around each row. Text, focus or attributes changed on the window by one row therefore do not
// reach the next; the clipboard does outlive the window, so a test that reads it clears it first.
class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void partsSitWhereDesigned_data();
    void partsSitWhereDesigned();
    void scalesWithTheDevicePixelRatio();
    void windowIsFixedSizeOnTopAndCaptioned();
    void windowIsCentredOnTheWorkArea();
    void partsHaveTheirTextsFontsAndCursors_data();
    void partsHaveTheirTextsFontsAndCursors();
    void textBoxesAcceptTypingAndTheMemoWraps();
    void tabVisitsThePartsInOrderAndWraps();
    void escLeavesTheWindowOpen();
    void enterAndSpacePressTheFocusedButton_data();
    void enterAndSpacePressTheFocusedButton();
    void tabIntoThePanelLeavesItsTextUnselected();
    void clockReadsTimeUntilTheFirstTick();
    void clockLineLooksTheSameOnItsOwnBackground();
    void labelsShowTheirTextColour_data();
    void labelsShowTheirTextColour();
    void buttonsLightUpUnderThePointer_data();
    void buttonsLightUpUnderThePointer();
    void failedLookupStillBuildsTheWindow();
    void formCreateWritesWhateverTheLookupReturns_data();
    void formCreateWritesWhateverTheLookupReturns();
    void lookupEndsBeforeTheWindowShowsAndTheLoopTurns();

private:
    ShownWindow m_window;
};

// Runs once, ahead of the first init(), so the style is set before a window is built. If the style
// cannot be set, the failed check makes Qt Test skip the test functions rather than measure
// another look.
void TestTForm1::initTestCase()
{
    QVERIFY(VisualStyle::trySetStyle(QStringLiteral("Onyx Blue")));
}

// A failed check here keeps the test function or row from running, so the tests may use m_window
// without checking that it opened.
void TestTForm1::init()
{
    QVERIFY(m_window.open());
}

void TestTForm1::cleanup()
{
    m_window.close();
}

void TestTForm1::partsSitWhereDesigned_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QRect>("geometry"); // in the parent's coordinates

    // Qt scales the whole window by the device pixel ratio, so the parts
    // keep their places at 96 DPI on any screen.
    for (const LayoutCase &row : LayoutCases) {
        // The table has rows for other resolutions too. Only those at the design's own DPI can be
        // compared unscaled with what Qt reports.
        if (row.dpi != FormDesign::Dpi)
            continue;
        const Rect &r = row.rect;
        // newRow() needs a terminated string but keeps its own copy, so a temporary is enough
        // here.
        QTest::newRow(std::string(row.name).c_str())
            << QString::fromLatin1(FormDesign::design(row.part).name)
            << QRect(r.x, r.y, r.width, r.height);
    }
}

void TestTForm1::partsSitWhereDesigned()
{
    QFETCH(QString, part);
    QFETCH(QRect, geometry);
    auto *widget = m_window->findChild<QWidget *>(part);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
}

void TestTForm1::scalesWithTheDevicePixelRatio()
{
    // Registered once as it is and once with QT_SCALE_FACTOR=1.5, which is
    // how a 144 DPI monitor looks to Qt: the layout stays in design units
    // and every device size grows by the ratio.
    const qreal expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                               : 1.0;
    QCOMPARE(m_window->devicePixelRatioF(), expected);
    // size() is in device-independent units, so the same 323 by 355 is expected at either ratio.
    QCOMPARE(m_window->size(), QSize(FormDesign::Client.width, FormDesign::Client.height));

    const QImage picture = m_window->grab().toImage();
    // A grabbed picture is measured in device pixels. At 1.5 the width is 323 * 1.5 = 484.5,
    // rounded to 485, and the height 355 * 1.5 = 532.5, rounded to 533.
    QCOMPARE(picture.width(), qRound(FormDesign::Client.width * expected));
    QCOMPARE(picture.height(), qRound(FormDesign::Client.height * expected));

    // QFontInfo tells of the font really chosen, not the one asked for, so a substitute of another
    // size would show up here. The 21 holds at both ratios.
    const QFontInfo title(m_window->Label1->font());
    QCOMPARE(title.pixelSize(), 21);
}

void TestTForm1::labelsShowTheirTextColour_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QColor>("text");
    const auto colour = [](Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); };
    for (const PartDesign &design : FormDesign::parts()) {
        if (design.kind != PartKind::Label)
            continue;
        QTest::newRow(design.name.data())
            << QString::fromLatin1(design.name.data(), static_cast<qsizetype>(design.name.size()))
            << colour(design.colours.text);
    }
}

void TestTForm1::labelsShowTheirTextColour()
{
    QFETCH(QString, part);
    QFETCH(QColor, text);
    auto *label = m_window->findChild<QLabel *>(part);
    QVERIFY(label);
    // Text of a colour shows pixels of exactly that colour inside its
    // strokes, whatever the edges' smoothing.
    const auto shows = [label](const QColor &colour) {
        const QImage image = label->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // rgb() compares the 8-bit channels and ignores alpha, whereas comparing two
                // QColor objects would also compare how each one stores its colour.
                if (image.pixelColor(x, y).rgb() == colour.rgb())
                    return true;
            }
        }
        return false;
    };
    // Parks the pointer in the window's corner so that the label is seen at rest. underMouse()
    // changes only when the leave event is handled, hence the wait.
    QTest::mouseMove(m_window.get(), QPoint(1, 1));
    QTRY_VERIFY(!label->underMouse());
    QVERIFY(shows(text));
}

void TestTForm1::buttonsLightUpUnderThePointer_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("lit");
    const auto colour = [](Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); };
    for (const PartDesign &design : FormDesign::parts()) {
        if (design.kind != PartKind::Button)
            continue;
        // Each button in the design needs a hover colour: value() throws on an empty optional,
        // which ends the run instead of leaving the button out.
        QTest::newRow(design.name.data())
            << QString::fromLatin1(design.name.data(), static_cast<qsizetype>(design.name.size()))
            << colour(design.colours.face) << colour(design.colours.hoverFace.value());
    }
}

void TestTForm1::buttonsLightUpUnderThePointer()
{
    QFETCH(QString, part);
    QFETCH(QColor, face);
    QFETCH(QColor, lit);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QSKIP("Qt 6.4's offscreen platform puts the pointer on the button of a scaled window "
              "but tells the button of no entering");
    auto *button = m_window->findChild<QPushButton *>(part);
    QVERIFY(button);
    // The face, inside the frame and clear of the text.
    const auto shown = [button] { return QColor(button->grab().toImage().pixel(3, 3)); };

    // Three states in turn: pointer away, over the button, away again. The last one catches a
    // button that lights up but stays lit.
    QTest::mouseMove(m_window.get(), QPoint(1, 1));
    QTRY_VERIFY(!button->underMouse());
    QCOMPARE(shown(), face);
    QTest::mouseMove(m_window.get(), button->mapTo(m_window.get(), button->rect().center()));
    QTRY_VERIFY(button->underMouse());
    // underMouse() only proves that the button was entered. The colour is polled for, so a face
    // that changes in a later event still passes.
    QTRY_COMPARE(shown(), lit);
    QTest::mouseMove(m_window.get(), QPoint(1, 1));
    QTRY_VERIFY(!button->underMouse());
    QTRY_COMPARE(shown(), face);
}

void TestTForm1::clockLineLooksTheSameOnItsOwnBackground()
{
    // The clock line fills its own background rather than leave it to the
    // window beneath; drawn either way, the window must not differ by a
    // pixel.
    QVERIFY(m_window->LabelTime->testAttribute(Qt::WA_OpaquePaintEvent));
    // Both pictures are taken without returning to the event loop, so the clock cannot tick
    // between them and make them differ by its text.
    const QImage ownBackground = m_window->grab().toImage();
    m_window->LabelTime->setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage windowBeneath = m_window->grab().toImage();
    QCOMPARE(ownBackground, windowBeneath);
}

void TestTForm1::windowIsCentredOnTheWorkArea()
{
    // The expected place below is worked out from the available geometry. Should the design centre
    // on another area, this stops the build instead of letting the test measure against the wrong
    // rectangle.
    static_assert(FormDesign::CentredOn == ScreenArea::WorkArea);
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect work = screen->availableGeometry();
    const Rect centred = centredIn({work.x(), work.y(), work.width(), work.height()},
                                   {m_window->width(), m_window->height()});
    QCOMPARE(m_window->pos(), QPoint(centred.x, centred.y));
}

void TestTForm1::windowIsFixedSizeOnTopAndCaptioned()
{
    QCOMPARE(m_window->objectName(), u"Form1");
    QCOMPARE(m_window->windowTitle(),
             toQString(ShopProfile::OwnerName) + u" - "_qs + toQString(ShopProfile::HotlineNumber));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(m_window->minimumSize(), QSize(323, 355));
    QCOMPARE(m_window->maximumSize(), QSize(323, 355));

    const Qt::WindowFlags flags = m_window->windowFlags();
    // testFlag() asks for all bits of a value, and Qt::Tool includes the bit of Qt::Window. This
    // check would thus pass for a tool window as well, and the one for Qt::Tool further down is
    // needed to rule that out.
    QVERIFY(flags.testFlag(Qt::Window));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // A tool window would share the taskbar button of another; this one has its own.
    QVERIFY(!flags.testFlag(Qt::Tool));
    QVERIFY(!m_window->parentWidget());

    // Restoring from the taskbar must not bring the window back at another size.
    m_window->showMinimized();
    m_window->showNormal();
    QCOMPARE(m_window->size(), QSize(323, 355));
}

void TestTForm1::partsHaveTheirTextsFontsAndCursors_data()
{
    // The row is carried as an index, and the test looks the case up in the table itself.
    QTest::addColumn<int>("row"); // in PartCases
    for (std::size_t i = 0; i < std::size(PartCases); ++i)
        QTest::newRow(std::string(PartCases[i].name).c_str()) << int(i);
}

namespace {

Qt::CursorShape cursorShape(PartCursor cursor)
{
    switch (cursor) {
    case PartCursor::Arrow: return Qt::ArrowCursor;
    case PartCursor::Hand: return Qt::PointingHandCursor;
    case PartCursor::IBeam: return Qt::IBeamCursor;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new cursor is not handled.
    return Qt::ArrowCursor;
}

// The widget must not be null, since the panel's case dereferences it; the caller checks that
// first.
bool isOfKind(const QWidget *widget, PartKind kind)
{
    switch (kind) {
    case PartKind::Label: return qobject_cast<const QLabel *>(widget);
    // QLabel and QPlainTextEdit derive from QFrame, so a cast would accept them as panels.
    // Comparing the meta-object demands QFrame itself, or a subclass that declares no Q_OBJECT.
    case PartKind::Panel: return widget->metaObject() == &QFrame::staticMetaObject;
    case PartKind::Button: return qobject_cast<const QPushButton *>(widget);
    case PartKind::MultiLineBox: return qobject_cast<const QPlainTextEdit *>(widget);
    case PartKind::LineBox: return qobject_cast<const QLineEdit *>(widget);
    }
    return false;
}

} // namespace

// Replaces the window from init() with a new one and reads one part of it. The widget's class
// decides where its text, alignment and cursor are found; font and focus policy are read the same
// way for each kind.
void TestTForm1::partsHaveTheirTextsFontsAndCursors()
{
    QFETCH(int, row);
    const PartCase &part = PartCases[row];

    // Shown, and read before the event loop turns: on a loaded machine the
    // wait for exposure can outlast the clock's first 100 ms, and the clock
    // line would no longer read its first text.
    m_window.create(refusedServiceUrl());
    m_window->show();

    QWidget *widget = m_window->part(part.part);
    QVERIFY(widget);
    QVERIFY(isOfKind(widget, part.kind));

    // A plain panel matches none of the branches below, so this stays empty and the panel's row
    // must expect an empty text.
    QString shown;
    // Stays unset for parts whose alignment is not read (buttons, the memo, the panel), and the
    // alignment check is then left out.
    std::optional<Qt::Alignment> aligned;
    QWidget *cursorWidget = widget;
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        shown = label->text();
        aligned = label->alignment();
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        shown = button->text();
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        shown = edit->text();
        aligned = edit->alignment();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        shown = memo->toPlainText();
        // In a QPlainTextEdit the pointer is over the viewport, so the cursor the user sees is the
        // viewport's and not the memo's own.
        cursorWidget = memo->viewport();
    }
    // Nothing answers: the lookup gave the empty text.
    QCOMPARE(shown, part.source == PartText::Lookup ? QString() : toQString(part.text));
    QCOMPARE(widget->font().pixelSize(), part.fontHeight);
    QCOMPARE(widget->font().bold(), part.bold);
    QCOMPARE(widget->font().family(), uiFontFamily());
    QCOMPARE(cursorWidget->cursor().shape(), cursorShape(part.cursor));
    // Focus policies are sets of bits: Qt::StrongFocus contains TabFocus and counts as a tab stop,
    // Qt::ClickFocus does not.
    QCOMPARE((widget->focusPolicy() & Qt::TabFocus) != 0, part.tabStop);
    if (aligned) {
        // A centred part must be centred both ways, exactly. For the others only horizontal
        // centring is ruled out, and their vertical alignment is left open.
        if (part.centred)
            QCOMPARE(*aligned, Qt::Alignment(Qt::AlignCenter));
        else
            QVERIFY(!aligned->testFlag(Qt::AlignHCenter));
    }
}

void TestTForm1::textBoxesAcceptTypingAndTheMemoWraps()
{
    QVERIFY(!m_window->edtIP->isReadOnly());
    QVERIFY(!m_window->Memo1->isReadOnly());
    QCOMPARE(m_window->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(m_window->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m_window->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    m_window->Memo1->setFocus();
    QTest::keyClicks(m_window->Memo1, QStringLiteral("Xin chao"));
    QCOMPARE(m_window->Memo1->toPlainText(), u"Xin chao");
}

void TestTForm1::tabVisitsThePartsInOrderAndWraps()
{
    // QApplication::focusWidget() tells of the active window only, so the window must be active
    // before keys are sent to whatever has the focus.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->btnFlash->setFocus();

    QStringList expected;
    for (const Part part : TabVisits)
        expected.append(QString::fromLatin1(FormDesign::design(part).name));
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Each Tab goes to the part that the last one reached. The names are compared only at the
        // end, so a failure is judged on the whole path.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, expected);
}

void TestTForm1::escLeavesTheWindowOpen()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    // Esc on each part in turn.
    m_window->Memo1->setPlainText(QStringLiteral("kept"));
    for (const Part part : FormDesign::TabOrder) {
        QWidget *widget = m_window->part(part);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        QVERIFY2(m_window->isVisible(), widget->objectName().toLatin1());
    }
    QCOMPARE(m_window->Memo1->text(), u"kept");

    // Typing into the panel, selecting and copying it, clicking into it
    // again, then Esc, Tab, Esc.
    m_window->Memo1->clear();
    // Mouse events belong to the viewport, while keys go to the memo itself.
    QWidget *text = m_window->Memo1->viewport();
    QTest::mouseClick(text, Qt::LeftButton);
    QTest::keyClicks(m_window->Memo1, QStringLiteral("abc"));
    QTest::keyClick(m_window->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window->Memo1, Qt::Key_C, Qt::ControlModifier);
    QTest::mouseClick(text, Qt::LeftButton);
    // The focus is looked up anew for each key: Tab moves it out of the panel, so the second Esc
    // lands on another part than the first.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Escape}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        // Lets the event loop run, so that a close that was only queued by the key takes effect
        // before the window is checked.
        QTest::qWait(50);
        QVERIFY(m_window->isVisible());
    }
    QCOMPARE(m_window->Memo1->text(), u"abc");
}

void TestTForm1::enterAndSpacePressTheFocusedButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("row"); // in PressedButtons

    // Crosses each key with each button, and names the row after both so that a failure tells
    // which pair it was.
    for (const PressKeyCase &key : PressKeys) {
        Qt::Key qtKey = Qt::Key_Return;
        switch (key.key) {
        case PressKey::Return: qtKey = Qt::Key_Return; break;
        case PressKey::KeypadEnter: qtKey = Qt::Key_Enter; break;
        case PressKey::Space: qtKey = Qt::Key_Space; break;
        }
        for (std::size_t i = 0; i < std::size(PressedButtons); ++i) {
            const std::string name =
                std::string(key.name) + " on " + std::string(PressedButtons[i].name);
            QTest::newRow(name.c_str()) << qtKey << int(i);
        }
    }
}

void TestTForm1::enterAndSpacePressTheFocusedButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, row);
    const PressedButtonCase &pressed = PressedButtons[row];
    const QString address = QStringLiteral("203.0.113.7");

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // A known start makes the outcomes distinct: "typed" left in place means the panel was kept,
    // an empty panel that it was emptied. With the clipboard cleared, the address can be there
    // only if this key press copied it.
    m_window->Memo1->setPlainText(QStringLiteral("typed"));
    m_window->edtIP->setText(address);
    QGuiApplication::clipboard()->clear();
    QWidget *widget = m_window->part(pressed.button);
    QVERIFY(qobject_cast<QPushButton *>(widget));
    widget->setFocus();

    // Sends the press and the release. Both are needed, as a QPushButton acts on Space when the
    // key comes up.
    QTest::keyClick(widget, key);
    switch (pressed.panel) {
    case PanelAfter::Emptied: QCOMPARE(m_window->Memo1->text(), QString()); break;
    case PanelAfter::FlashNotice:
        QCOMPARE(m_window->Memo1->text(), panelText(FlashNotice()));
        break;
    case PanelAfter::Kept: QCOMPARE(m_window->Memo1->text(), u"typed"); break;
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), pressed.copiesAddress ? address : QString());
    // Pressing a button by key must leave the focus on it, so that the next key acts on the same
    // button.
    QCOMPARE(QApplication::focusWidget(), widget);
}

void TestTForm1::tabIntoThePanelLeavesItsTextUnselected()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Fills the panel with a notice, so that there is text which the Tab below could select.
    QTest::mouseClick(m_window->btnFlash, Qt::LeftButton);
    const QString notice = m_window->Memo1->text();

    m_window->btnBank->setFocus();
    QTest::keyClick(m_window->btnBank, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
    QVERIFY(!m_window->Memo1->textCursor().hasSelection());
    // The next key adds to the notice instead of replacing it.
    QTest::keyClick(m_window->Memo1, Qt::Key_X);
    // Had the notice been selected, the key would have replaced it and left a single character;
    // instead the length grows by one.
    QCOMPARE(m_window->Memo1->text().size(), notice.size() + 1);
}

void TestTForm1::clockReadsTimeUntilTheFirstTick()
{
    // A form of its own, read before the event loop turns: the timer is already running but cannot
    // have fired yet. The window from init() may have ticked while it was being opened.
    SystemForm fresh(refusedServiceUrl());
    QCOMPARE(fresh->LabelTime->text(), u"time");
    QVERIFY(fresh->Timer1->isActive());
    QCOMPARE(fresh->Timer1->interval(), 100);
}

// The lookup was made while init() opened the window, so only its outcome is checked here: the
// window is up and the address box is empty.
void TestTForm1::failedLookupStillBuildsTheWindow()
{
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->edtIP->text(), QString());
}

void TestTForm1::formCreateWritesWhateverTheLookupReturns_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("address");

    for (const AddressBoxCase &row : addressBoxCases())
        QTest::newRow(row.name.c_str())
            << ScriptedReply::response(row.status, row.contentType, row.body)
            << toQString(row.expected);
}

void TestTForm1::formCreateWritesWhateverTheLookupReturns()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, address);

    // Has to be listening before the form is built, because the form sends its request while it is
    // being constructed and the reply must come during that time.
    LoopbackHttpServer service(reply);
    QVERIFY(service.isListening());
    SystemForm form(service.url());
    QVERIFY(!form->isVisible());
    // Compared at once, without waiting: the constructor returns only when the address box has
    // been written.
    QCOMPARE(form->edtIP->text(), address);
    // One request for each form built, whatever the reply: an error status or an unusable body is
    // not tried again.
    QCOMPARE(service.requests().size(), 1);
}

void TestTForm1::lookupEndsBeforeTheWindowShowsAndTheLoopTurns()
{
    LoopbackHttpServer service(
        ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})"));
    bool loopTurned = false;
    // Queued before the form is built, so it would fire at the first turn of the event loop, even
    // of a nested one inside the constructor. The flag still being false afterwards shows that the
    // lookup blocked without delivering events.
    QTimer::singleShot(0, this, [&loopTurned] { loopTurned = true; });

    SystemForm form(service.url());

    // Built, address in place, nothing shown, and no event delivered
    // meanwhile: so no clock tick either.
    QCOMPARE(form->edtIP->text(), u"203.0.113.7");
    QVERIFY(!form->isVisible());
    QVERIFY(!loopTurned);
    QCOMPARE(form->LabelTime->text(), u"time");

    form->show();
    // The waiting macro runs the event loop, which gives the clock its first tick and replaces the
    // placeholder text.
    QTRY_VERIFY(form->LabelTime->text() != u"time");
}

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
