#include "formbehaviour.h"

#include "backgroundlookup.h"
#include "clipboardmessages.h"
#include "formwindow.h"
#include "httpclient.h"
#include "lookuplimits.h"
#include "messagetext.h"
#include "notices.h"
#include "publicaddress.h"
#include "shopprofile.h"

#include <chrono>
#include <utility>

FormBehaviour::FormBehaviour(FormWindow &window, FormServices services)
    : m_window(window)
    , m_services(std::move(services))
    , m_clock(m_services.regional)
    , m_uiThread(std::this_thread::get_id())
{
}

// Ends an ask still under way (BackgroundLookup's destructor).
FormBehaviour::~FormBehaviour() = default;

void FormBehaviour::click(Part part)
{
    switch (part) {
    case Part::Label1: Label1Click(); break;
    case Part::LabelTime: LabelTimeClick(); break;
    case Part::btnFlash: btnFlashClick(); break;
    case Part::Button3: Button3Click(); break;
    case Part::btnClear: btnClearClick(); break;
    case Part::btnBank: btnBankClick(); break;
    case Part::Button1: Button1Click(); break;
    case Part::Panel1:
    case Part::Memo1:
    case Part::Panel2:
    case Part::Label2:
    case Part::edtIP: break;
    }
}

void FormBehaviour::doubleClick(Part /*part*/)
{
    // Nothing more: a second browser tab, a second copy of the same text or
    // the same notice written again would only make the person wait.
}

void FormBehaviour::FormCreate()
{
    // Runs while the window is being made, before it is first shown; the
    // client serves this one lookup.
    const std::unique_ptr<HttpClient> http = m_services.makeHttpClient();
    const LookupServices lookup{*http, m_services.codec, m_services.regional};
    const std::u16string text = GetPublicIP(lookup, m_services.addressServiceUrl);
    writeAddress(text);
    // Nothing asked again when the start found a text: no thread, no
    // client, no request.
    if (text.empty())
        waitBeforeAskingAgain(LookupRetry::First);
}

void FormBehaviour::Timer1Timer()
{
    tick(ClockFace::now());
    askAgainWhenDue();
}

void FormBehaviour::edtIPChange()
{
    if (m_writingAddress)
        return;
    // The person's text stays: no ask is made any more, and the text of one
    // under way is dropped when it comes.
    m_addressEdited = true;
    m_nextAsk.reset();
}

void FormBehaviour::writeAddress(std::u16string_view text)
{
    m_writingAddress = true;
    try {
        m_window.setAddressText(text);
    } catch (...) {
        m_writingAddress = false;
        throw;
    }
    m_writingAddress = false;
}

void FormBehaviour::waitBeforeAskingAgain(std::chrono::milliseconds wait)
{
    m_lastWait = wait;
    m_nextAsk = m_services.steadyNow() + wait;
}

void FormBehaviour::askAgainWhenDue()
{
    if (m_asking) {
        std::optional<std::u16string> text = m_asking->text();
        if (!text)
            return;
        m_asking.reset();
        if (m_addressEdited)
            return;
        if (!text->empty()) {
            writeAddress(*text);
            return;
        }
        waitBeforeAskingAgain(LookupRetry::waitAfter(m_lastWait));
        return;
    }
    if (!m_nextAsk || m_services.steadyNow() < *m_nextAsk)
        return;
    m_nextAsk.reset();
    try {
        m_asking =
            std::make_unique<BackgroundLookup>(m_services.makeHttpClient(), m_services.codec,
                                               m_services.regional, m_services.addressServiceUrl);
    } catch (...) {
        // No client or no thread to be had now: a failed ask.
        waitBeforeAskingAgain(LookupRetry::waitAfter(m_lastWait));
    }
}

void FormBehaviour::tick(std::int64_t msecsSinceEpoch)
{
    // Nine ticks in ten fall in the second already shown. Telling them apart
    // by the epoch time spares the conversion to local time, in which the C
    // library may look at the time zone file again on every call.
    if (m_clock.shows(msecsSinceEpoch))
        return;
    if (m_clock.update(msecsSinceEpoch))
        m_window.setClockText(m_clock.text());
}

void FormBehaviour::Label1Click()
{
    m_window.openLink(ShopProfile::ShopSiteLink);
}

void FormBehaviour::Button3Click()
{
    m_window.openLink(ShopProfile::UsbFileLink);
}

void FormBehaviour::LabelTimeClick()
{
    copyToClipboard(ShopProfile::ClipboardHost);
}

void FormBehaviour::Button1Click()
{
    // Whatever the box holds now: the looked-up text, an edit, or nothing.
    copyToClipboard(m_window.addressText());
}

void FormBehaviour::btnFlashClick()
{
    writeNotice(FlashNotice());
}

void FormBehaviour::btnBankClick()
{
    writeNotice(PaymentDetails());
    copyToClipboard(m_window.panelText());
}

void FormBehaviour::btnClearClick()
{
    m_window.clearPanel();
}

void FormBehaviour::OnMessage(std::u16string_view AMsg)
{
    if (std::this_thread::get_id() == m_uiThread) {
        appendLine(AMsg);
        return;
    }
    m_window.queueOnUiThread([this, line = std::u16string(AMsg)] { appendLine(line); });
}

void FormBehaviour::appendLine(std::u16string_view line)
{
    m_window.appendToPanel(lineAddition(m_window.panelText(), line));
}

void FormBehaviour::writeNotice(const std::vector<std::u16string> &lines)
{
    // The pauses hold the UI thread on purpose: clicks made meanwhile wait
    // in the queue and run, in order, once the notice is complete. Each
    // line is in the panel, and painted, before the pause after it.
    m_window.clearPanel();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            m_window.pause(std::chrono::milliseconds(NoticeLinePauseMs));
        OnMessage(lines[i]);
    }
}

void FormBehaviour::copyToClipboard(std::u16string_view text)
{
    if (const std::optional<std::u16string> refusal = m_window.putOnClipboard(text))
        m_window.showErrorBox(withFullStop(*refusal));
}
