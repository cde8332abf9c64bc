#pragma once

#include "clockface.h"

#include <QString>
#include <QWidget>

#include <memory>

class ClickableLabel;
class ClipboardWriter;
class LinkOpener;
class MessagePanel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The program's one window: a fixed-size, always-on-top form with the
// shop's title, the PC's public address, the button row, the message panel
// and the clock line. Its parts are public fields, named as on the form,
// so that every handler and every test reads them the same way.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    // Builds the parts, starts the clock timer and runs FormCreate, which
    // asks `addressServiceUrl` for the public address. The window is not
    // shown: the caller shows it once construction (and so the lookup) is
    // over.
    explicit TForm1(const QString &addressServiceUrl, QWidget *parent = nullptr);
    ~TForm1() override;

    // Design size of the client area, in pixels at 96 DPI.
    static constexpr int DesignWidth = 323;
    static constexpr int DesignHeight = 355;

    // The parts, in creation order.
    ClickableLabel *Label1 = nullptr;
    ClickableLabel *LabelTime = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *btnFlash = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnBank = nullptr;
    MessagePanel *Memo1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edtIP = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer *Timer1 = nullptr;

    // Adds `AMsg` as the new last line of the message panel. On the UI
    // thread the line is there when this returns; from any other thread it
    // is queued to the UI thread, lines keeping the order they were posted
    // in, and the caller does not wait.
    void OnMessage(const QString &AMsg);

    // Where the window's clipboard writes and links go. The platform's own
    // unless replaced, which tests do to stand in for a clipboard that
    // refuses.
    void setClipboardWriter(std::unique_ptr<ClipboardWriter> writer);
    void setLinkOpener(std::unique_ptr<LinkOpener> opener);

    // Event handlers.
    void FormCreate();
    void Label1Click();
    void LabelTimeClick();
    void Button1Click();
    void Button3Click();
    void btnFlashClick();
    void btnBankClick();
    void btnClearClick();
    void Timer1Timer();

private:
    void createParts();
    void describeParts();
    void layOutParts();
    void wireEvents();
    void setTabOrder();
    void writeNotice(const QStringList &lines);
    void copyToClipboard(const QString &text);

    QString m_addressServiceUrl;
    std::unique_ptr<ClipboardWriter> m_clipboard;
    std::unique_ptr<LinkOpener> m_links;
    ClockFace m_clock;
};
