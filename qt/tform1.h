#pragma once

#include "formbehaviour.h"
#include "formlayout.h"
#include "formwindow.h"

#include <QString>
#include <QWidget>

#include <array>

class ClickableLabel;
class ClipboardWriter;
class FormButton;
class LinkOpener;
class MessagePanel;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

// The program's one window: a fixed-size, always-on-top form with the
// shop's title, the PC's public address, the button row, the message panel
// and the clock line. Its parts are public fields, named as on the form.
//
// What the form does is the core's FormBehaviour; this window draws it in Qt
// widgets and forwards its events there, and is the FormWindow that the
// behaviour writes to.
class TForm1 final : public QWidget, public FormWindow
{
    Q_OBJECT

public:
    // Builds the parts, starts the clock timer and runs FormCreate, whose
    // lookup goes through `services`. The window is not shown: the caller
    // shows it once construction (and so the lookup) is over. Clipboard
    // writes and links go through `clipboard` and `links`, which, like the
    // services, outlive the window.
    TForm1(FormServices services, ClipboardWriter &clipboard, LinkOpener &links,
           QWidget *parent = nullptr);
    ~TForm1() override;

    // The parts, in creation order.
    ClickableLabel *Label1 = nullptr;
    ClickableLabel *LabelTime = nullptr;
    QFrame *Panel1 = nullptr;
    FormButton *btnFlash = nullptr;
    FormButton *Button3 = nullptr;
    FormButton *btnClear = nullptr;
    FormButton *btnBank = nullptr;
    MessagePanel *Memo1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edtIP = nullptr;
    FormButton *Button1 = nullptr;
    QTimer *Timer1 = nullptr;

    // What the form does on each event: its handlers.
    FormBehaviour &behaviour() { return m_behaviour; }

    // Adds `AMsg` as the new last line of the message panel, from any
    // thread (FormBehaviour::OnMessage).
    void OnMessage(const QString &AMsg);

    QWidget *part(Part which) const;

    // Shows the window restored, on top and active: what a second start of
    // the program asks of the first.
    void bringToFront();

    // FormWindow
    void setAddressText(std::u16string_view text) override;
    std::u16string addressText() const override;
    std::u16string panelText() const override;
    void appendToPanel(std::u16string_view text) override;
    void clearPanel() override;
    void setClockText(std::u16string_view text) override;
    void pause(std::chrono::milliseconds duration) override;
    std::optional<std::u16string> putOnClipboard(std::u16string_view text) override;
    void openLink(std::u16string_view link) override;
    void showErrorBox(std::u16string_view message) override;
    void queueOnUiThread(std::function<void()> work) override;

private:
    void createParts();
    void describeParts();
    void wireEvents();
    void setTabOrder();

    std::array<QWidget *, PartCount> m_parts{}; // indexed by Part
    ClipboardWriter &m_clipboard;
    LinkOpener &m_links;
    FormBehaviour m_behaviour;
};
