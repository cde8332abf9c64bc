#pragma once

#include "fontset.h"
#include "formbehaviour.h"
#include "formicons.h"
#include "formlayout.h"
#include "formwindow.h"
#include "partpainting.h"
#include "tpanel.h"
#include "uithreadqueue.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ClickableLabel;
class HoverTracker;
class MessagePanel;
class TextBox;

// The program's one window: a fixed-size, always-on-top window with the
// shop's title, the PC's public address, the button row, the message panel
// and the clock line, built from the core's form description in plain Win32
// controls. Its parts are public fields named as on the form.
//
// What the form does is the core's FormBehaviour; this window draws it and
// forwards its events there, and is the FormWindow that the behaviour
// writes to. Clipboard writes and links are made on the window's behalf.
//
// The object belongs to its window: made on WM_NCCREATE, found through the
// window's GWLP_USERDATA, deleted on WM_NCDESTROY. Every member runs on the
// thread that created the window, except queueOnUiThread and OnMessage.
class TForm1 final : public FormWindow
{
public:
    // The window classes of the form and of its two panels.
    static constexpr const wchar_t *ClassName = L"TForm1";
    static constexpr const wchar_t *PanelClassName = TPanel::ClassName;

    // Builds the window and its parts at the DPI of the primary monitor,
    // centred on that monitor's work area, starts the clock timer and runs
    // FormCreate, whose lookup goes through `services`. The window is not
    // shown: the caller shows it once this (and so the lookup) is over.
    // Returns nullptr when the system refuses to create it.
    static HWND Create(FormServices services);

    // The form of a window made by Create; nullptr for any other window.
    static TForm1 *FromHandle(HWND window);

    // Shows the window restored, on top and active.
    void bringToFront();

    // The parts, in creation order; Tab visits them in FormDesign::TabOrder.
    // Form1 is the window itself.
    HWND Form1 = nullptr;
    HWND Label1 = nullptr;
    HWND LabelTime = nullptr;
    HWND Panel1 = nullptr;
    HWND btnFlash = nullptr;
    HWND Button3 = nullptr;
    HWND btnClear = nullptr;
    HWND btnBank = nullptr;
    HWND Memo1 = nullptr;
    HWND Panel2 = nullptr;
    HWND Label2 = nullptr;
    HWND edtIP = nullptr;
    HWND Button1 = nullptr;
    // The clock's timer, firing every Timer1Interval ms from creation on.
    static constexpr UINT_PTR Timer1 = 1;
    static constexpr UINT Timer1Interval = FormDesign::Timer1Interval;

    HWND part(Part which) const;
    // The DPI the window is laid out for.
    int dpi() const { return m_fonts->dpi(); }
    // The font a part (or, for no part, the window) was given.
    HFONT fontOf(Part which) const;

    // What the form does on each event: its handlers.
    FormBehaviour &behaviour() { return m_behaviour; }

    // Adds `AMsg` as the new last line of the message panel, from any
    // thread (FormBehaviour::OnMessage). A thread that calls it must end
    // before the window does.
    void OnMessage(std::u16string_view AMsg);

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

    ~TForm1() override;
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

private:
    TForm1(HWND window, FormServices services);

    static LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool createParts();
    void orderForTab();
    void layOut();
    void applyFonts();
    void placeWindow();
    void sizeWindowAt(int x, int y);
    void changeDpi(int dpi, const RECT &suggested);

    // The part a control is; nothing for a window that is not a part.
    std::optional<Part> partOf(HWND control) const;
    void command(HWND control, int code);
    // A label's or a box's colours (WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT):
    // the form description's, the text under the pointer's where a label
    // has one and the pointer is over it. 0 for a control that is no part.
    LRESULT colourPart(HDC dc, HWND control);
    // A clickable label or a button with the pointer over it.
    bool underPointer(HWND control) const;
    bool setCursor(HWND target, int hitTest);
    void activate(bool active);
    void dropQueuedWork();

    PartBrushes m_brushes;
    std::unique_ptr<FontSet> m_fonts;
    std::unique_ptr<FormIcons> m_icons;
    // The part that had the focus when the window was last deactivated.
    HWND m_lastFocus = nullptr;
    UiThreadQueue m_queue;
    std::unique_ptr<MessagePanel> m_messagePanel;
    std::vector<std::unique_ptr<TextBox>> m_boxes;
    std::vector<std::unique_ptr<ClickableLabel>> m_labels;
    std::vector<std::unique_ptr<HoverTracker>> m_buttonHovers;
    FormBehaviour m_behaviour;
};
