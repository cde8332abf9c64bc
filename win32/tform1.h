#pragma once

#include "clockface.h"
#include "fontset.h"
#include "formlayout.h"
#include "onyxblue.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RegionalSettings;

// The program's one window: a fixed-size, always-on-top window with the
// shop's title, the PC's public address, the button row, the message panel
// and the clock line, built from the core's form description in plain Win32
// controls. Its parts are public fields named as on the form.
//
// The object belongs to its window: made on WM_NCCREATE, found through the
// window's GWLP_USERDATA, deleted on WM_NCDESTROY. Every member runs on the
// thread that created the window, except the handle overload of OnMessage.
class TForm1 final
{
public:
    // The window classes of the form and of its two panels.
    static constexpr const wchar_t *ClassName = L"TForm1";
    static constexpr const wchar_t *PanelClassName = L"TPanel";

    // Builds the window and its parts at the DPI of the primary monitor,
    // centred on that monitor's work area, starts the clock timer and runs
    // FormCreate, which asks `addressServiceUrl` for the public address. The
    // window is not shown: the caller shows it once this (and so the lookup)
    // is over. Returns nullptr when the system refuses to create it.
    static HWND Create(const std::string &addressServiceUrl);

    // The form of a window made by Create; nullptr for any other window.
    static TForm1 *FromHandle(HWND window);

    // The parts, in creation order. Form1 is the window itself.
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
    static constexpr UINT Timer1Interval = 100;

    HWND part(Part which) const;
    // The DPI the window is laid out for.
    int dpi() const { return m_fonts->dpi(); }
    // The font a part (or, for no part, the window) was given.
    HFONT fontOf(Part which) const;

    // Adds `AMsg` as the new last line of the message panel. On the window's
    // thread the line is there when this returns; from any other thread it is
    // posted to the window, lines arriving in the order they were posted, and
    // the caller does not wait.
    void OnMessage(std::u16string_view AMsg);
    // The same through the window's handle, for a thread that may outlive
    // the window: a line posted to a window that is gone is dropped.
    static void OnMessage(HWND form, std::u16string_view AMsg);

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

    ~TForm1();
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

private:
    TForm1(HWND window, std::string addressServiceUrl);

    static LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK boxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR form);

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool createParts();
    void layOut();
    void applyFonts();
    void placeWindow();
    void changeDpi(int dpi, const RECT &suggested);

    void command(HWND control, int code);
    void click(Part which);
    LRESULT colourStatic(HDC dc, HWND label);
    bool setCursor(HWND target, int hitTest);
    void activate(bool active);

    void appendLine(std::u16string_view line);
    void writeNotice(const std::vector<std::u16string> &lines);
    void copyToClipboard(std::u16string_view text);
    void openLink(std::u16string_view link);
    void dropQueuedLines();

    std::string m_addressServiceUrl;
    std::unique_ptr<RegionalSettings> m_regional;
    ClockFace m_clock;
    OnyxBlueBrushes m_brushes;
    std::unique_ptr<FontSet> m_fonts;
    // The part that had the focus when the window was last deactivated.
    HWND m_lastFocus = nullptr;
};
