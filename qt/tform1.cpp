#include "tform1.h"

#include "clickablelabel.h"
#include "clipboardwriter.h"
#include "errorbox.h"
#include "formbutton.h"
#include "linkopener.h"
#include "messagepanel.h"
#include "shopprofile.h"
#include "uifont.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {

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

FormButton *makeButton(const QString &text, QWidget *parent)
{
    auto *button = new FormButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm1::TForm1(FormServices services, ClipboardWriter &clipboard, LinkOpener &links,
               QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_clipboard(clipboard)
    , m_links(links)
    , m_behaviour(*this, std::move(services))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(ShopProfile::Caption));
    setFont(uiFont(FormDesign::WindowFont));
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

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = FormDesign::CentredOn == ScreenArea::WorkArea
                               ? screen->availableGeometry()
                               : screen->geometry();
        const Rect place =
            centredIn({area.x(), area.y(), area.width(), area.height()}, {width(), height()});
        move(place.x, place.y);
    }

    Timer1->start();
    // Inside construction no event loop turns while the lookup blocks, so
    // the clock line keeps its first text until the window shows.
    m_behaviour.FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::createParts()
{
    const FormGeometry geometry = layOutForm(FormDesign::Dpi);
    for (const PartDesign &design : FormDesign::parts()) {
        // A panel is made before the parts docked in it.
        QWidget *parent = design.parent ? part(*design.parent) : this;
        const QString text = toQString(design.text);
        QWidget *widget = nullptr;
        switch (design.part) {
        case Part::Label1: widget = Label1 = new ClickableLabel(text, parent); break;
        case Part::LabelTime: widget = LabelTime = new ClickableLabel(text, parent); break;
        case Part::Panel1: widget = Panel1 = makePanel(parent); break;
        case Part::btnFlash: widget = btnFlash = makeButton(text, parent); break;
        case Part::Button3: widget = Button3 = makeButton(text, parent); break;
        case Part::btnClear: widget = btnClear = makeButton(text, parent); break;
        case Part::btnBank: widget = btnBank = makeButton(text, parent); break;
        case Part::Memo1: {
            constexpr FormDesign::MessagePanelDesign panel = FormDesign::MessagePanel;
            widget = Memo1 = new MessagePanel(parent);
            Memo1->setLineWrapMode(panel.wraps ? MessagePanel::WidgetWidth : MessagePanel::NoWrap);
            const Qt::ScrollBarPolicy bars =
                panel.scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
            Memo1->setVerticalScrollBarPolicy(bars);
            Memo1->setHorizontalScrollBarPolicy(bars);
            // Tab moves on to the next part instead of typing a tab character.
            Memo1->setTabChangesFocus(panel.tabLeaves);
        } break;
        case Part::Panel2: widget = Panel2 = makePanel(parent); break;
        case Part::Label2: widget = Label2 = new QLabel(text, parent); break;
        case Part::edtIP:
            widget = edtIP = new QLineEdit(parent);
            edtIP->setMaxLength(FormDesign::BoxTextLimit);
            break;
        case Part::Button1: widget = Button1 = makeButton(text, parent); break;
        }

        m_parts[static_cast<std::size_t>(design.part)] = widget;
        widget->setObjectName(QString::fromLatin1(design.name));
        widget->setFont(uiFont(design.font));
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
    Timer1->setInterval(FormDesign::Timer1Interval);
}

QWidget *TForm1::part(Part which) const
{
    return m_parts[static_cast<std::size_t>(which)];
}

void TForm1::describeParts()
{
    // Buttons and labels are spoken by their text, the clock line by the
    // time it shows at the moment; the form names the boxes and says what a
    // click does where the text does not tell.
    for (const PartDesign &design : FormDesign::parts()) {
        const PartSpeech &speech = FormDesign::speech(design.part);
        QWidget *widget = part(design.part);
        if (!speech.name.empty())
            widget->setAccessibleName(toQString(speech.name));
        if (!speech.description.empty())
            widget->setAccessibleDescription(toQString(speech.description));
    }
    Label2->setBuddy(edtIP);
}

void TForm1::wireEvents()
{
    // Every clickable part reports its clicks and double clicks to the
    // form, which knows what each does.
    for (const PartDesign &design : FormDesign::parts()) {
        if (!design.clickable)
            continue;
        const Part which = design.part;
        QWidget *widget = part(which);
        if (auto *label = qobject_cast<ClickableLabel *>(widget)) {
            connect(label, &ClickableLabel::clicked, this,
                    [this, which] { m_behaviour.click(which); });
            connect(label, &ClickableLabel::doubleClicked, this,
                    [this, which] { m_behaviour.doubleClick(which); });
        } else if (auto *button = qobject_cast<FormButton *>(widget)) {
            connect(button, &FormButton::clicked, this,
                    [this, which] { m_behaviour.click(which); });
            connect(button, &FormButton::doubleClicked, this,
                    [this, which] { m_behaviour.doubleClick(which); });
        }
    }
    // Only the person's edits: setText() does not emit textEdited.
    connect(edtIP, &QLineEdit::textEdited, this, [this] { m_behaviour.edtIPChange(); });
    // The clock line changes every second all day; the window beneath it
    // is one colour.
    LabelTime->paintOwnBackground();
    connect(Timer1, &QTimer::timeout, this, [this] { m_behaviour.Timer1Timer(); });
}

void TForm1::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TForm1::setTabOrder()
{
    const auto &order = FormDesign::TabOrder;
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(part(order[i - 1]), part(order[i]));
    QWidget::setTabOrder(part(order.back()), part(order.front()));
}

void TForm1::OnMessage(const QString &AMsg)
{
    m_behaviour.OnMessage(AMsg.toStdU16String());
}

void TForm1::setAddressText(std::u16string_view text)
{
    edtIP->setText(toQString(text));
}

std::u16string TForm1::addressText() const
{
    return edtIP->text().toStdU16String();
}

std::u16string TForm1::panelText() const
{
    return Memo1->text().toStdU16String();
}

void TForm1::appendToPanel(std::u16string_view text)
{
    Memo1->appendText(toQString(text));
    Memo1->viewport()->repaint();
}

void TForm1::clearPanel()
{
    Memo1->clear();
}

void TForm1::setClockText(std::u16string_view text)
{
    LabelTime->setText(toQString(text));
}

void TForm1::pause(std::chrono::milliseconds duration)
{
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}

std::optional<std::u16string> TForm1::putOnClipboard(std::u16string_view text)
{
    if (const std::optional<QString> refusal = m_clipboard.setText(toQString(text)))
        return refusal->toStdU16String();
    return std::nullopt;
}

void TForm1::openLink(std::u16string_view link)
{
    m_links.open(toQString(link));
}

void TForm1::showErrorBox(std::u16string_view message)
{
    ::showErrorBox(this, toQString(message));
}

void TForm1::queueOnUiThread(std::function<void()> work)
{
    // Queued calls from one thread arrive in the order posted; with the
    // window as context, a call queued to a window already gone is dropped.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}
