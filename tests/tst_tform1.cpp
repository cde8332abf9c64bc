#include "clickablelabel.h"
#include "coretext.h"
#include "formbutton.h"
#include "layoutcases.h"
#include "loopbackhttpserver.h"
#include "messagepanel.h"
#include "notices.h"
#include "paneltext.h"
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
    void failedLookupStillBuildsTheWindow();
    void formCreateWritesWhateverTheLookupReturns_data();
    void formCreateWritesWhateverTheLookupReturns();
    void lookupEndsBeforeTheWindowShowsAndTheLoopTurns();

private:
    ShownWindow m_window;
};

void TestTForm1::initTestCase()
{
    QVERIFY(VisualStyle::trySetStyle(QStringLiteral("Onyx Blue")));
}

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
        if (row.dpi != FormDesign::Dpi)
            continue;
        const Rect &r = row.rect;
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
    QCOMPARE(m_window->size(), QSize(FormDesign::Client.width, FormDesign::Client.height));

    const QImage picture = m_window->grab().toImage();
    QCOMPARE(picture.width(), qRound(FormDesign::Client.width * expected));
    QCOMPARE(picture.height(), qRound(FormDesign::Client.height * expected));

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
                if (image.pixelColor(x, y).rgb() == colour.rgb())
                    return true;
            }
        }
        return false;
    };
    QTest::mouseMove(m_window.get(), QPoint(1, 1));
    QTRY_VERIFY(!label->underMouse());
    QVERIFY(shows(text));
}

void TestTForm1::clockLineLooksTheSameOnItsOwnBackground()
{
    // The clock line fills its own background rather than leave it to the
    // window beneath; drawn either way, the window must not differ by a
    // pixel.
    QVERIFY(m_window->LabelTime->testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage ownBackground = m_window->grab().toImage();
    m_window->LabelTime->setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage windowBeneath = m_window->grab().toImage();
    QCOMPARE(ownBackground, windowBeneath);
}

void TestTForm1::windowIsCentredOnTheWorkArea()
{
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
    QCOMPARE(m_window->minimumSize(), QSize(323, 355));
    QCOMPARE(m_window->maximumSize(), QSize(323, 355));

    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::Window));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // A tool window would share the taskbar button of another; this one has its own.
    QVERIFY(!flags.testFlag(Qt::Tool));
    QVERIFY(!m_window->parentWidget());

    m_window->showMinimized();
    m_window->showNormal();
    QCOMPARE(m_window->size(), QSize(323, 355));
}

void TestTForm1::partsHaveTheirTextsFontsAndCursors_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::addColumn<Qt::Alignment>("alignment"); // 0 where the part has none to check

    const Qt::Alignment none;
    QTest::newRow("title") << "Label1" << toQString(ShopProfile::ShopTitle) << 21 << true
                           << Qt::PointingHandCursor << Qt::Alignment(Qt::AlignCenter);
    QTest::newRow("clock") << "LabelTime"
                           << "time" << 13 << false << Qt::ArrowCursor
                           << Qt::Alignment(Qt::AlignCenter);
    QTest::newRow("Flash") << "btnFlash"
                           << "Flash" << 11 << false << Qt::PointingHandCursor << none;
    QTest::newRow("Usb") << "Button3"
                         << "Usb 1.9.7" << 11 << false << Qt::PointingHandCursor << none;
    QTest::newRow("Clean Text") << "btnClear"
                                << "Clean Text" << 11 << false << Qt::PointingHandCursor << none;
    QTest::newRow("Bank") << "btnBank"
                          << "Bank" << 11 << false << Qt::PointingHandCursor << none;
    QTest::newRow("memo") << "Memo1"
                          << "" << 13 << false << Qt::IBeamCursor << none;
    QTest::newRow("Your IP") << "Label2"
                             << "Your IP :" << 11 << false << Qt::ArrowCursor << none;
    QTest::newRow("address") << "edtIP"
                             << "" << 15 << false << Qt::IBeamCursor
                             << Qt::Alignment(Qt::AlignCenter);
    QTest::newRow("Copy ip") << "Button1"
                             << "Copy ip" << 11 << false << Qt::PointingHandCursor << none;
}

void TestTForm1::partsHaveTheirTextsFontsAndCursors()
{
    QFETCH(QString, part);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(Qt::CursorShape, cursor);
    QFETCH(Qt::Alignment, alignment);

    // Shown, and read before the event loop turns: on a loaded machine the
    // wait for exposure can outlast the clock's first 100 ms, and the clock
    // line would no longer read its first text.
    m_window.create(refusedServiceUrl());
    m_window->show();

    auto *widget = m_window->findChild<QWidget *>(part);
    QVERIFY(widget);

    QString shown;
    Qt::Alignment aligned;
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
        cursorWidget = memo->viewport();
    }
    QCOMPARE(shown, text);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().family(), uiFontFamily());
    QCOMPARE(cursorWidget->cursor().shape(), cursor);
    if (alignment)
        QCOMPARE(aligned, alignment);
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
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->btnFlash->setFocus();

    const QStringList expected = {u"Button3"_qs, u"btnClear"_qs, u"btnBank"_qs, u"Memo1"_qs,
                                  u"edtIP"_qs,   u"Button1"_qs,  u"btnFlash"_qs};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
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
    QWidget *text = m_window->Memo1->viewport();
    QTest::mouseClick(text, Qt::LeftButton);
    QTest::keyClicks(m_window->Memo1, QStringLiteral("abc"));
    QTest::keyClick(m_window->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window->Memo1, Qt::Key_C, Qt::ControlModifier);
    QTest::mouseClick(text, Qt::LeftButton);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Escape}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QTest::qWait(50);
        QVERIFY(m_window->isVisible());
    }
    QCOMPARE(m_window->Memo1->text(), u"abc");
}

void TestTForm1::enterAndSpacePressTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("panelAfter");
    QTest::addColumn<QString>("clipboardAfter");

    const QString flash = panelText(FlashNotice());
    const QString address = QStringLiteral("203.0.113.7");
    const struct
    {
        const char *name;
        Qt::Key key;
    } keys[] = {
        {"Return", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const auto &key : keys) {
        QTest::addRow("%s on Clean Text", key.name) << "btnClear" << key.key << ""
                                                    << "";
        QTest::addRow("%s on Flash", key.name) << "btnFlash" << key.key << flash << "";
        QTest::addRow("%s on Copy ip", key.name) << "Button1" << key.key << "typed" << address;
    }
}

void TestTForm1::enterAndSpacePressTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(QString, panelAfter);
    QFETCH(QString, clipboardAfter);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->Memo1->setPlainText(QStringLiteral("typed"));
    m_window->edtIP->setText(QStringLiteral("203.0.113.7"));
    QGuiApplication::clipboard()->clear();
    auto *widget = m_window->findChild<QPushButton *>(button);
    QVERIFY(widget);
    widget->setFocus();

    QTest::keyClick(widget, key);
    QCOMPARE(m_window->Memo1->text(), panelAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    QCOMPARE(QApplication::focusWidget(), widget);
}

void TestTForm1::tabIntoThePanelLeavesItsTextUnselected()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::mouseClick(m_window->btnFlash, Qt::LeftButton);
    const QString notice = m_window->Memo1->text();

    m_window->btnBank->setFocus();
    QTest::keyClick(m_window->btnBank, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
    QVERIFY(!m_window->Memo1->textCursor().hasSelection());
    // The next key adds to the notice instead of replacing it.
    QTest::keyClick(m_window->Memo1, Qt::Key_X);
    QCOMPARE(m_window->Memo1->text().size(), notice.size() + 1);
}

void TestTForm1::clockReadsTimeUntilTheFirstTick()
{
    SystemForm fresh(refusedServiceUrl());
    QCOMPARE(fresh->LabelTime->text(), u"time");
    QVERIFY(fresh->Timer1->isActive());
    QCOMPARE(fresh->Timer1->interval(), 100);
}

void TestTForm1::failedLookupStillBuildsTheWindow()
{
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->edtIP->text(), QString());
}

void TestTForm1::formCreateWritesWhateverTheLookupReturns_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("address");

    QTest::newRow("an address") << ScriptedReply::response(
        200, "application/json; charset=utf-8", R"({"ip":"203.0.113.7","city":"Hà Nội"})")
                                << "203.0.113.7";
    QTest::newRow("a body that is not JSON, as it came")
        << ScriptedReply::response(200, "text/plain", "203.0.113.7\n") << "203.0.113.7\n";
    QTest::newRow("a failed answer leaves the box empty")
        << ScriptedReply::response(503, "application/json", R"({"ip":"203.0.113.7"})") << "";
}

void TestTForm1::formCreateWritesWhateverTheLookupReturns()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, address);

    LoopbackHttpServer service(reply);
    QVERIFY(service.isListening());
    SystemForm form(service.url());
    QCOMPARE(form->edtIP->text(), address);
    QCOMPARE(service.requests().size(), 1);
}

void TestTForm1::lookupEndsBeforeTheWindowShowsAndTheLoopTurns()
{
    LoopbackHttpServer service(
        ScriptedReply::response(200, "application/json", R"({"ip":"203.0.113.7"})"));
    bool loopTurned = false;
    QTimer::singleShot(0, this, [&loopTurned] { loopTurned = true; });

    SystemForm form(service.url());

    // Built, address in place, nothing shown, and no event delivered
    // meanwhile: so no clock tick either.
    QCOMPARE(form->edtIP->text(), u"203.0.113.7");
    QVERIFY(!form->isVisible());
    QVERIFY(!loopTurned);
    QCOMPARE(form->LabelTime->text(), u"time");

    form->show();
    QTRY_VERIFY(form->LabelTime->text() != u"time");
}

QTEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
