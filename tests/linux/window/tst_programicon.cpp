#include "programicon.h"
#include "refusedserviceurl.h"
#include "systemform.h"
#include "tform1.h"

#include <QIcon>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

class TestProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void holdsADrawingAtEachSize_data();
    void holdsADrawingAtEachSize();
    void windowTakesTheProgramIconOnceDrawn();
    void windowGoneBeforeItsFirstPaintLeavesNoIcon();
};

void TestProgramIcon::holdsADrawingAtEachSize_data()
{
    QTest::addColumn<int>("size");

    QTest::newRow("16, title bar and menus") << 16;
    QTest::newRow("24, panels") << 24;
    QTest::newRow("32, taskbar") << 32;
    QTest::newRow("48, application menus") << 48;
    QTest::newRow("64, docks") << 64;
    QTest::newRow("128, launcher grids") << 128;
    QTest::newRow("256, large views") << 256;
}

void TestProgramIcon::holdsADrawingAtEachSize()
{
    QFETCH(int, size);
    const QIcon icon = programIcon();
    // Taken from the file's own pixel size: a picture rendered at another
    // size would be scaled wherever this one is asked for.
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));

    const QImage picture = icon.pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(picture.size(), QSize(size, size));
    // The phone's screen covers the middle; a blank or missing picture
    // would be transparent there.
    QCOMPARE(qAlpha(picture.pixel(size / 2, size / 2)), 255);
}

void TestProgramIcon::windowTakesTheProgramIconOnceDrawn()
{
    const auto restore = qScopeGuard([] { QApplication::setWindowIcon(QIcon()); });
    SystemForm form(refusedServiceUrl());
    // As the program does it.
    setProgramIconAfterFirstPaint(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QTRY_VERIFY(!form->windowIcon().isNull());
    // What the platform gets for the title bar and the taskbar.
    QVERIFY(form->windowHandle());
    QCOMPARE(form->windowHandle()->icon().availableSizes(), programIcon().availableSizes());
    // Application-wide: a box opened later carries it too.
    QCOMPARE(QApplication::windowIcon().availableSizes(), programIcon().availableSizes());
}

void TestProgramIcon::windowGoneBeforeItsFirstPaintLeavesNoIcon()
{
    {
        SystemForm form(refusedServiceUrl());
        setProgramIconAfterFirstPaint(*form);
    }
    QCoreApplication::processEvents();
    QVERIFY(QApplication::windowIcon().isNull());
}

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
