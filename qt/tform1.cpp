#include "tform1.h"

#include "clickablelabel.h"
#include "clipboardwriter.h"
#include "errorbox.h"
#include "httpclient.h"
#include "linkopener.h"
#include "messagepanel.h"
#include "notices.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "shopprofile.h"
#include "starttrace.h"
#include "systemservices.h"
#include "textcodec.h"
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

// The clock line reads the time ten times a second.
constexpr int ClockTickMs = 100;

QString toQString(std::u16string_view text)
{
    return QStringView(text).toString();
}

QRect toQRect(const Rect &rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

// A panel with a one-pixel raised bevel, inside which its parts are placed.
QFrame *makePanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(FormDesign::PanelBevel);
    panel->setFocusPolicy(Qt::NoFocus);
    return panel;
}

QPushButton *makeButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm1::TForm1(const QString &addressServiceUrl, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_addressServiceUrl(addressServiceUrl.toStdString())
    , m_regional(makeUserRegionalSettings())
    , m_clipboard(makePlatformClipboardWriter(this))
    , m_links(makePlatformLinkOpener(this))
    , m_clock(*m_regional)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(ShopProfile::Caption));
    setFont(uiFont(FormDesign::WindowFont.height, FormDesign::WindowFont.bold));
    // The style sheet paints the background of a plain QWidget subclass
    // only when asked to; without a sheet, the palette's button face does.
    setAttribute(Qt::WA_StyledBackground);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Qt scales the whole window by the screen's device pixel ratio, so the
    // parts are placed in design pixels, as at 96 DPI.
    setFixedSize(FormDesign::Client.width, FormDesign::Client.height);

    createParts();
    describeParts();
    wireEvents();
    setTabOrder();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Timer1->start();
    FormCreate();
}

void TForm1::createParts()
{
    const FormGeometry geometry = layOutForm(FormDesign::Dpi);
    // Each part of a row goes into the panel created last before it.
    QWidget *row = nullptr;
    for (const PartDesign &design : FormDesign::parts()) {
        QWidget *parent = design.inPanel ? row : this;
        const QString text = toQString(design.text);
        QWidget *widget = nullptr;
        switch (design.part) {
        case Part::Label1: widget = Label1 = new ClickableLabel(text, parent); break;
        case Part::LabelTime: widget = LabelTime = new ClickableLabel(text, parent); break;
        case Part::Panel1: widget = row = Panel1 = makePanel(parent); break;
        case Part::btnFlash: widget = btnFlash = makeButton(text, parent); break;
        case Part::Button3: widget = Button3 = makeButton(text, parent); break;
        case Part::btnClear: widget = btnClear = makeButton(text, parent); break;
        case Part::btnBank: widget = btnBank = makeButton(text, parent); break;
        case Part::Memo1:
            widget = Memo1 = new MessagePanel(parent);
            Memo1->setLineWrapMode(MessagePanel::WidgetWidth);
            Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Tab moves on to the next part instead of typing a tab character.
            Memo1->setTabChangesFocus(true);
            break;
        case Part::Panel2: widget = row = Panel2 = makePanel(parent); break;
        case Part::Label2: widget = Label2 = new QLabel(text, parent); break;
        case Part::edtIP:
            widget = edtIP = new QLineEdit(parent);
            // Whatever text the lookup returns goes into the box whole,
            // however long; a line edit would otherwise cut it at 32767
            // characters.
            edtIP->setMaxLength(std::numeric_limits<int>::max());
            break;
        case Part::Button1: widget = Button1 = makeButton(text, parent); break;
        }

        m_parts[static_cast<std::size_t>(design.part)] = widget;
        widget->setObjectName(QString::fromLatin1(design.name));
        widget->setFont(uiFont(design.font.height, design.font.bold));
        if (design.handCursor)
            widget->setCursor(Qt::PointingHandCursor);
        if (design.align == TextAlign::Centre) {
            if (auto *label = qobject_cast<QLabel *>(widget))
                label->setAlignment(Qt::AlignCenter);
            else if (auto *box = qobject_cast<QLineEdit *>(widget))
                box->setAlignment(Qt::AlignCenter);
        }
        // Straight onto the widget: the design size wins over size hints and
        // size policies, as on the form the program was drawn on.
        widget->setGeometry(toQRect(geometry[design.part]));
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ClockTickMs);
}

QWidget *TForm1::part(Part which) const
{
    return m_parts[static_cast<std::size_t>(which)];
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

void TForm1::wireEvents()
{
    connect(Label1, &ClickableLabel::clicked, this, &TForm1::Label1Click);
    connect(LabelTime, &ClickableLabel::clicked, this, &TForm1::LabelTimeClick);
    // The clock line changes every second all day; the window beneath it
    // is one colour.
    LabelTime->paintOwnBackground();
    connect(btnFlash, &QPushButton::clicked, this, &TForm1::btnFlashClick);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(btnClear, &QPushButton::clicked, this, &TForm1::btnClearClick);
    connect(btnBank, &QPushButton::clicked, this, &TForm1::btnBankClick);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::setTabOrder()
{
    const auto &order = FormDesign::TabOrder;
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(part(order[i - 1]), part(order[i]));
    QWidget::setTabOrder(part(order.back()), part(order.front()));
}

void TForm1::FormCreate()
{
    // Runs inside construction: no event loop turns while the lookup
    // blocks, so the clock line keeps its first text until the window shows.
    // The client and the codec serve this one call.
    StartTrace::mark("lookup_begin");
    const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
    const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    edtIP->setText(toQString(GetPublicIP({*http, *codec, *m_regional}, m_addressServiceUrl)));
    StartTrace::mark("lookup_end");
}

TForm1::~TForm1() = default;

void TForm1::setClipboardWriter(std::unique_ptr<ClipboardWriter> writer)
{
    m_clipboard = std::move(writer);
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

void TForm1::writeNotice(const std::vector<std::u16string> &lines)
{
    // The pauses block the UI thread on purpose: clicks made meanwhile wait
    // in the queue and run, in order, once the notice is complete. Each line
    // is painted before the pause after it, so the notice appears line by
    // line without the event loop turning.
    Memo1->clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QThread::msleep(NoticeLinePauseMs);
        OnMessage(toQString(lines[i]));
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
    copyToClipboard(toQString(ShopProfile::ClipboardHost));
}

void TForm1::Label1Click()
{
    m_links->open(toQString(ShopProfile::ShopSiteLink));
}

void TForm1::Button3Click()
{
    m_links->open(toQString(ShopProfile::UsbFileLink));
}

void TForm1::Timer1Timer()
{
    // Nine ticks in ten fall in the second already shown. Telling them apart
    // by the epoch time spares the local-time conversion, in which the C
    // library looks at /etc/localtime again on every call.
    const std::int64_t now = ClockFace::now();
    if (m_clock.shows(now))
        return;
    if (m_clock.update(now))
        LabelTime->setText(toQString(m_clock.text()));
}
