// bench-floor: what any Qt window like the program's must cost, the anchor
// of bench/run.sh. The window's thirteen parts with their texts, fonts,
// cursors, the window's flags and size, at their design positions, and a
// 100 ms timer that puts a new text on the clock line every tenth tick, as a
// clock showing seconds must: no layout code, no handlers, no style sheet,
// no picture, no network.
#include "shopprofile.h"
#include "uifont.h"

#include <QApplication>
#include <QFrame>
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

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringView(ShopProfile::Caption).toString());
    window.setFont(uiFont(11));
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);
    window.setFixedSize(323, 355);

    // Positions are the form's at 96 DPI, worked out once by hand.
    QLabel *title = makeLabel(QStringView(ShopProfile::ShopTitle).toString(), 21, true,
                              {3, 5, 317, 25}, &window);
    title->setAlignment(Qt::AlignCenter);
    title->setCursor(Qt::PointingHandCursor);

    QLabel *clockLine = makeLabel(QStringLiteral("time"), 13, false, {3, 336, 317, 16}, &window);
    clockLine->setObjectName(QStringLiteral("LabelTime"));
    clockLine->setAlignment(Qt::AlignCenter);

    QFrame *buttonRow = makePanel({2, 87, 319, 38}, &window);
    makeButton(QStringLiteral("Flash"), {4, 4, 73, 30}, buttonRow);
    makeButton(QStringLiteral("Usb 1.9.7"), {83, 4, 73, 30}, buttonRow);
    makeButton(QStringLiteral("Clean Text"), {241, 4, 74, 30}, buttonRow);
    makeButton(QStringLiteral("Bank"), {162, 4, 73, 30}, buttonRow);

    auto *messages = new QPlainTextEdit(&window);
    messages->setFont(uiFont(13));
    messages->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    messages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messages->setGeometry(1, 126, 321, 206);

    QFrame *addressRow = makePanel({3, 41, 317, 40}, &window);
    makeLabel(QStringLiteral("Your IP :"), 11, false, {16, 13, 42, 21}, addressRow);
    auto *addressBox = new QLineEdit(addressRow);
    addressBox->setFont(uiFont(15));
    addressBox->setAlignment(Qt::AlignCenter);
    addressBox->setGeometry(71, 8, 163, 24);
    // The address the benchmark's service answers, as the program shows it.
    addressBox->setText(QStringLiteral("198.51.100.42"));
    makeButton(QStringLiteral("Copy ip"), {240, 7, 73, 26}, addressRow);

    auto *timer = new QTimer(&window);
    int ticks = 0;
    QObject::connect(timer, &QTimer::timeout, clockLine, [clockLine, &ticks] {
        if (++ticks % 10 == 0)
            clockLine->setText(QStringLiteral("15/12/2026 09:00:%1")
                                   .arg(ticks / 10 % 60, 2, 10, QLatin1Char('0')));
    });
    timer->start(100);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->geometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
