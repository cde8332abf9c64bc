#include "tform1.h"

#include "clickablelabel.h"
#include "clipboardwriter.h"
#include "docklayout.h"
#include "errorbox.h"
#include "linkopener.h"
#include "messagepanel.h"
#include "notices.h"
#include "publicaddress.h"
#include "shopprofile.h"
#include "uifont.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <limits>

namespace {

using Side = DockLayout::Side;

constexpr QMargins allMargins(int m)
{
    return {m, m, m, m};
}

// A panel with a one-pixel raised bevel; its children dock inside the bevel
// (the frame's width is the layout's margin).
QFrame *makePanel(const QString &name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setFocusPolicy(Qt::NoFocus);
    return panel;
}

QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(uiFont(11));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm1::TForm1(const QString &addressServiceUrl, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_addressServiceUrl(addressServiceUrl)
    , m_clipboard(makePlatformClipboardWriter(this))
    , m_links(makePlatformLinkOpener(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ShopProfile::OwnerName.toString() + QStringLiteral(" - ")
                   + ShopProfile::HotlineNumber.toString());
    setFont(uiFont(11));
    // The style sheet paints the background of a plain QWidget subclass
    // only when asked to; without a sheet, the palette's button face does.
    setAttribute(Qt::WA_StyledBackground);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(DesignWidth, DesignHeight);

    createParts();
    describeParts();
    layOutParts();
    wireEvents();
    setTabOrder();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Timer1->start();
    FormCreate();
}

void TForm1::createParts()
{
    Label1 = new ClickableLabel(ShopProfile::ShopTitle.toString(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(uiFont(21, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setCursor(Qt::PointingHandCursor);

    LabelTime = new ClickableLabel(QStringLiteral("time"), this);
    LabelTime->setObjectName(QStringLiteral("LabelTime"));
    LabelTime->setFont(uiFont(13));
    LabelTime->setAlignment(Qt::AlignCenter);

    Panel1 = makePanel(QStringLiteral("Panel1"), this);
    btnFlash = makeButton(QStringLiteral("btnFlash"), QStringLiteral("Flash"), Panel1);
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Usb 1.9.7"), Panel1);
    btnClear = makeButton(QStringLiteral("btnClear"), QStringLiteral("Clean Text"), Panel1);
    btnBank = makeButton(QStringLiteral("btnBank"), QStringLiteral("Bank"), Panel1);

    Memo1 = new MessagePanel(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(uiFont(13));
    Memo1->setLineWrapMode(MessagePanel::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next part instead of typing a tab character.
    Memo1->setTabChangesFocus(true);

    Panel2 = makePanel(QStringLiteral("Panel2"), this);
    Label2 = new QLabel(QStringLiteral("Your IP :"), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(uiFont(11));

    edtIP = new QLineEdit(Panel2);
    edtIP->setObjectName(QStringLiteral("edtIP"));
    edtIP->setFont(uiFont(15));
    edtIP->setAlignment(Qt::AlignCenter);
    // Whatever text the lookup returns goes into the box whole, however
    // long; a line edit would otherwise cut it at 32767 characters.
    edtIP->setMaxLength(std::numeric_limits<int>::max());

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Copy ip"), Panel2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
}

void TForm1::describeParts()
{
    // Buttons and labels are spoken by their text, the clock line by the
    // time it shows at the moment. The two boxes show no text of their own
    // to be named by, and a click on the title, "Usb 1.9.7" or the clock
    // line does something its text does not tell.
    edtIP->setAccessibleName(QStringLiteral("Public IP address"));
    Label2->setBuddy(edtIP);
    Memo1->setAccessibleName(QStringLiteral("Messages"));

    Label1->setAccessibleDescription(QStringLiteral("Opens the shop's web site"));
    LabelTime->setAccessibleDescription(
        QStringLiteral("Copies the shop's host name to the clipboard"));
    Button3->setAccessibleDescription(QStringLiteral("Opens the USB driver download page"));
    Button1->setAccessibleDescription(
        QStringLiteral("Copies the public IP address to the clipboard"));
    btnFlash->setAccessibleDescription(
        QStringLiteral("Shows a notice not to touch the phone while it is flashed"));
    btnBank->setAccessibleDescription(
        QStringLiteral("Shows the shop's payment details and copies them to the clipboard"));
    btnClear->setAccessibleDescription(QStringLiteral("Empties the message panel"));
}

void TForm1::layOutParts()
{
    // Top strips first, then the bottom ones from the bottom edge up, so the
    // message panel sits between the button row and the clock line.
    auto *form = new DockLayout(this);
    form->addDocked(Label1, Side::Top, 25, {3, 5, 3, 8});
    form->addDocked(Panel2, Side::Top, 40, allMargins(3));
    form->addDocked(LabelTime, Side::Bottom, 16, allMargins(3));
    form->addDocked(Memo1, Side::Bottom, 206, allMargins(1));
    form->addDocked(Panel1, Side::Bottom, 38, {2, 5, 2, 0});

    // The three left-docked buttons line up in this order although "Bank"
    // is created after "Clean Text", which takes the rest of the row.
    auto *buttonRow = new DockLayout(Panel1);
    buttonRow->addDocked(btnFlash, Side::Left, 73, allMargins(3));
    buttonRow->addDocked(Button3, Side::Left, 73, allMargins(3));
    buttonRow->addDocked(btnBank, Side::Left, 73, allMargins(3));
    buttonRow->addDocked(btnClear, Side::Fill, 0, allMargins(3));

    auto *addressRow = new DockLayout(Panel2);
    addressRow->addDocked(Label2, Side::Left, 42, {15, 12, 10, 5});
    addressRow->addDocked(Button1, Side::Right, 73, {3, 6, 3, 6});
    addressRow->addDocked(edtIP, Side::Fill, 0, {3, 7, 3, 7});
}

void TForm1::wireEvents()
{
    connect(Label1, &ClickableLabel::clicked, this, &TForm1::Label1Click);
    connect(LabelTime, &ClickableLabel::clicked, this, &TForm1::LabelTimeClick);
    connect(btnFlash, &QPushButton::clicked, this, &TForm1::btnFlashClick);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(btnClear, &QPushButton::clicked, this, &TForm1::btnClearClick);
    connect(btnBank, &QPushButton::clicked, this, &TForm1::btnBankClick);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::setTabOrder()
{
    // The button row comes first, then the message panel, then the address
    // row; Tab from the last wraps to the first.
    const QList<QWidget *> order = {btnFlash, Button3, btnClear, btnBank, Memo1, edtIP, Button1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    QWidget::setTabOrder(order.last(), order.first());
}

void TForm1::FormCreate()
{
    // Runs inside construction: no event loop turns while the lookup
    // blocks, so the clock line keeps its first text until the window shows.
    edtIP->setText(GetPublicIP(m_addressServiceUrl));
}

TForm1::~TForm1() = default;

void TForm1::setClipboardWriter(std::unique_ptr<ClipboardWriter> writer)
{
    m_clipboard = std::move(writer);
}

void TForm1::setLinkOpener(std::unique_ptr<LinkOpener> opener)
{
    m_links = std::move(opener);
}

void TForm1::OnMessage(const QString &AMsg)
{
    if (QThread::currentThread() == thread()) {
        Memo1->appendLine(AMsg);
        return;
    }
    // Queued events from one thread arrive in the order posted; with the
    // window as context, a line posted to a window already gone is dropped.
    QMetaObject::invokeMethod(
        this, [this, AMsg] { Memo1->appendLine(AMsg); }, Qt::QueuedConnection);
}

void TForm1::btnClearClick()
{
    Memo1->clear();
}

void TForm1::writeNotice(const QStringList &lines)
{
    // The pauses block the UI thread on purpose: clicks made meanwhile wait
    // in the queue and run, in order, once the notice is complete. Each line
    // is painted before the pause after it, so the notice appears line by
    // line without the event loop turning.
    Memo1->clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QThread::msleep(50);
        OnMessage(lines.at(i));
        Memo1->viewport()->repaint();
    }
}

void TForm1::copyToClipboard(const QString &text)
{
    if (const std::optional<QString> error = m_clipboard->setText(text))
        showErrorBox(this, *error);
}

void TForm1::btnFlashClick()
{
    writeNotice(FlashNotice());
}

void TForm1::btnBankClick()
{
    writeNotice(PaymentDetails());
    copyToClipboard(Memo1->text());
}

void TForm1::Button1Click()
{
    copyToClipboard(edtIP->text());
}

void TForm1::LabelTimeClick()
{
    copyToClipboard(ShopProfile::ClipboardHost.toString());
}

void TForm1::Label1Click()
{
    m_links->open(ShopProfile::ShopSiteLink.toString());
}

void TForm1::Button3Click()
{
    m_links->open(ShopProfile::UsbFileLink.toString());
}

void TForm1::Timer1Timer()
{
    // Nine ticks in ten fall in the second already shown. Telling them apart
    // by the epoch time spares the local-time conversion, in which the C
    // library looks at /etc/localtime again on every call.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_clock.shows(now))
        return;
    if (m_clock.update(QDateTime::fromMSecsSinceEpoch(now)))
        LabelTime->setText(m_clock.text());
}
