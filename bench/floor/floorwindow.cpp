#include "floorwindow.h"

#include "shopprofile.h"
#include "uifont.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

QLabel *makeLabel(const QString &text, int pixels, bool bold, QRect geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(pixels, bold));
    label->setGeometry(geometry);
    return label;
}

QFrame *makePanel(QRect geometry, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

void makeButton(const QString &text, QRect geometry, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(uiFont(11));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setGeometry(geometry);
}

} // namespace

FloorWindow::FloorWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringView(ShopProfile::Caption).toString());
    setFont(uiFont(11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(323, 355);

    // Positions are the form's at 96 DPI, worked out once by hand.
    QLabel *title =
        makeLabel(QStringView(ShopProfile::ShopTitle).toString(), 21, true, {3, 5, 317, 25}, this);
    title->setAlignment(Qt::AlignCenter);
    title->setCursor(Qt::PointingHandCursor);

    m_clockLine = makeLabel(QStringLiteral("time"), 13, false, {3, 336, 317, 16}, this);
    m_clockLine->setObjectName(QStringLiteral("LabelTime"));
    m_clockLine->setAlignment(Qt::AlignCenter);

    QFrame *buttonRow = makePanel({2, 87, 319, 38}, this);
    makeButton(QStringLiteral("Flash"), {4, 4, 73, 30}, buttonRow);
    makeButton(QStringLiteral("Usb 1.9.7"), {83, 4, 73, 30}, buttonRow);
    makeButton(QStringLiteral("Clean Text"), {241, 4, 74, 30}, buttonRow);
    makeButton(QStringLiteral("Bank"), {162, 4, 73, 30}, buttonRow);

    auto *messages = new QPlainTextEdit(this);
    messages->setFont(uiFont(13));
    messages->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    messages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messages->setGeometry(1, 126, 321, 206);

    QFrame *addressRow = makePanel({3, 41, 317, 40}, this);
    makeLabel(QStringLiteral("Your IP :"), 11, false, {16, 13, 42, 21}, addressRow);
    m_addressBox = new QLineEdit(addressRow);
    m_addressBox->setFont(uiFont(15));
    m_addressBox->setAlignment(Qt::AlignCenter);
    m_addressBox->setGeometry(71, 8, 163, 24);
    makeButton(QStringLiteral("Copy ip"), {240, 7, 73, 26}, addressRow);

    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        if (++m_ticks % 10 == 0)
            m_clockLine->setText(QStringLiteral("15/12/2026 09:00:%1")
                                     .arg(m_ticks / 10 % 60, 2, 10, QLatin1Char('0')));
    });
    timer->start(100);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
