#pragma once

#include "clockface.h"
#include "formlayout.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class ClickableLabel;
class ClipboardWriter;
class LinkOpener;
class MessagePanel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RegionalSettings;

// The program's one window: a fixed-size, always-on-top form with the
// shop's title, the PC's public address, the button row, the message panel
// and the clock line. Its parts are public fields, named as on the form,
// so that every handler and every test reads them the same way.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    // Builds the parts, starts the clock timer and runs FormCreate, which
    // asks `addressServiceUrl` for the public address through the system's
    // services. The window is not shown: the caller shows it once
    // construction (and so the lookup) is over.
    explicit TForm1(const QString &addressServiceUrl, QWidget *parent = nullptr);
    ~TForm1() override;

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
    void wireEvents();
    void setTabOrder();
    QWidget *part(Part which) const;
    void writeNotice(const std::vector<std::u16string> &lines);
    void copyToClipboard(const QString &text);

    std::array<QWidget *, PartCount> m_parts{}; // indexed by Part
    std::string m_addressServiceUrl;
    // Read once, before the clock that shows through them is made.
    std::unique_ptr<RegionalSettings> m_regional;
    std::unique_ptr<ClipboardWriter> m_clipboard;
    std::unique_ptr<LinkOpener> m_links;
    ClockFace m_clock;
};
