// Runs against a real X server: what another program sees of the window
// and of the clipboard it writes.
#include "coretext.h"
#include "messagepanel.h"
#include "notices.h"
#include "qtclipboardwriter.h"
#include "refusedserviceurl.h"
#include "shopprofile.h"
#include "tform1.h"

#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Runs an X client to its end while this process keeps serving the
// selection requests it makes.
QByteArray runXClient(const QString &program, const QStringList &arguments,
                      const QByteArray &input = {})
{
    QProcess client;
    QSignalSpy finished(&client, &QProcess::finished);
    client.start(program, arguments);
    if (!client.waitForStarted(5000))
        return "<" + program.toUtf8() + " did not start>";
    if (!input.isNull()) {
        client.write(input);
        client.closeWriteChannel();
    }
    if (!finished.wait(15'000))
        client.kill();
    return client.readAllStandardOutput();
}

QByteArray clipboardAsAnotherProgramReadsIt()
{
    return runXClient(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard")});
}

} // namespace

class TestX11Window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAsksToStayOnTopAtItsFixedSize();
    void clipboardActionsReachOtherPrograms_data();
    void clipboardActionsReachOtherPrograms();
    void anotherProgramTakingTheClipboardIsNoticed();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestX11Window::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb");
}

void TestX11Window::init()
{
    m_form = std::make_unique<TForm1>(refusedServiceUrl());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestX11Window::cleanup()
{
    m_form.reset();
}

void TestX11Window::windowAsksToStayOnTopAtItsFixedSize()
{
    const QString id = QString::number(m_form->winId());
    const QString state =
        QString::fromUtf8(runXClient(QStringLiteral("xprop"), {"-id", id, "_NET_WM_STATE"}));
    QVERIFY2(state.contains(u"_NET_WM_STATE_ABOVE"), qPrintable(state));

    const QString hints =
        QString::fromUtf8(runXClient(QStringLiteral("xprop"), {"-id", id, "WM_NORMAL_HINTS"}));
    QVERIFY2(hints.contains(u"minimum size: 323 by 355"), qPrintable(hints));
    QVERIFY2(hints.contains(u"maximum size: 323 by 355"), qPrintable(hints));

    const QString name =
        QString::fromUtf8(runXClient(QStringLiteral("xprop"), {"-id", id, "_NET_WM_NAME"}));
    QVERIFY2(name.contains(m_form->windowTitle()), qPrintable(name));
}

void TestX11Window::clipboardActionsReachOtherPrograms_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("clipboard");

    QString payment;
    for (const QString &line : toQStringList(PaymentDetails()))
        payment += line + QStringLiteral("\r\n");

    QTest::newRow("Bank") << "" << QStringList{"btnBank"} << payment;
    QTest::newRow("Flash after Bank") << "" << QStringList{"btnBank", "btnFlash"} << payment;
    QTest::newRow("Bank twice") << "" << QStringList{"btnBank", "btnBank"} << payment;
    QTest::newRow("Copy ip copies what the box holds")
        << "203.0.113.7" << QStringList{"Button1"} << "203.0.113.7";
    QTest::newRow("Copy ip with Vietnamese typed over it")
        << u"Địa chỉ"_qs << QStringList{"Button1"} << u"Địa chỉ"_qs;
    QTest::newRow("Copy ip with an empty box copies the empty text")
        << "" << QStringList{"btnBank", "Button1"} << "";
    QTest::newRow("clock line copies the host name")
        << "" << QStringList{"LabelTime"} << toQString(ShopProfile::ClipboardHost);
}

void TestX11Window::clipboardActionsReachOtherPrograms()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, actions);
    QFETCH(QString, clipboard);

    m_form->edtIP->setText(typed);
    for (const QString &name : actions) {
        auto *part = m_form->findChild<QWidget *>(name);
        QVERIFY(part);
        QTest::mouseClick(part, Qt::LeftButton);
    }
    QCOMPARE(clipboardAsAnotherProgramReadsIt(), clipboard.toUtf8());
}

void TestX11Window::anotherProgramTakingTheClipboardIsNoticed()
{
    QtClipboardWriter writer;
    QCOMPARE(writer.setText(QStringLiteral("ours")), std::nullopt);
    QVERIFY(QGuiApplication::clipboard()->ownsClipboard());

    runXClient(QStringLiteral("xclip"), {"-i", "-selection", "clipboard", "-loops", "1"}, "theirs");
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());

    // Writing again takes the clipboard back.
    QCOMPARE(writer.setText(QStringLiteral("ours again")), std::nullopt);
    QCOMPARE(clipboardAsAnotherProgramReadsIt(), QByteArray("ours again"));
}

QTEST_MAIN(TestX11Window)
#include "tst_x11window.moc"
