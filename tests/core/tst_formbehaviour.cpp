// What the form does on each event, driven against a window that records
// what it is told (recordingwindow.h): both programs' windows forward their
// events to this one behaviour, so it is tested here once. Each window's own
// tests show that it forwards and draws.
#include "coretext.h"
#include "formbehaviour.h"
#include "httpclient.h"
#include "messagecaserows.h"
#include "notices.h"
#include "paneltext.h"
#include "recordingwindow.h"
#include "regionalsettings.h"
#include "shopprofile.h"
#include "systemservices.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// The address service as the form's lookups meet it, each through a client
// made for that lookup (FormServices::makeHttpClient): the n-th client made
// answers with the n-th of `answers`, the last over and over. The answer
// reading itself is the answer tables' to test, and the transport the HTTP
// clients'. While `hold` is set, a client's get() waits until it is
// released or abandoned (or, so that a fault fails the test rather than
// hangs it, ten seconds have passed).
class ScriptedService
{
public:
    std::vector<HttpAnswer> answers{HttpAnswer{}};
    // The clock the form is handed, stepped by the test.
    std::atomic<qint64> nowMs{0};
    bool hold = false;

    // Made on the UI thread, as the form makes them.
    std::unique_ptr<HttpClient> makeClient();
    void release();

    QStringList urls() const;
    QList<qint64> askedAt() const;
    int abandoned() const;
    bool waiting() const;
    // Clients made and not yet released by the form; UI thread only.
    int alive = 0;

private:
    class Client;

    int m_made = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    QStringList m_urls;
    QList<qint64> m_askedAt;
    int m_abandoned = 0;
    int m_waiting = 0;
};

class ScriptedService::Client final : public HttpClient
{
public:
    Client(ScriptedService &service, HttpAnswer answer, bool hold)
        : m_service(service)
        , m_answer(std::move(answer))
        , m_hold(hold)
    {
        ++m_service.alive;
    }
    ~Client() override { --m_service.alive; }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    HttpAnswer get(const std::string &url) override
    {
        std::unique_lock lock(m_service.m_mutex);
        m_service.m_urls.append(QString::fromStdString(url));
        m_service.m_askedAt.append(m_service.nowMs.load());
        if (m_hold) {
            ++m_service.m_waiting;
            m_service.m_changed.wait_for(lock, std::chrono::seconds(10),
                                         [this] { return m_service.m_released || m_abandoned; });
            --m_service.m_waiting;
        }
        return m_abandoned ? HttpAnswer{} : m_answer;
    }

    void abandon() override
    {
        const std::lock_guard lock(m_service.m_mutex);
        m_abandoned = true;
        ++m_service.m_abandoned;
        m_service.m_changed.notify_all();
    }

private:
    ScriptedService &m_service;
    const HttpAnswer m_answer;
    const bool m_hold;
    bool m_abandoned = false; // guarded by the service's mutex
};

std::unique_ptr<HttpClient> ScriptedService::makeClient()
{
    const std::size_t n = std::min<std::size_t>(std::size_t(m_made++), answers.size() - 1);
    return std::make_unique<Client>(*this, answers[n], hold);
}

void ScriptedService::release()
{
    const std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
}

QStringList ScriptedService::urls() const
{
    const std::lock_guard lock(m_mutex);
    return m_urls;
}

QList<qint64> ScriptedService::askedAt() const
{
    const std::lock_guard lock(m_mutex);
    return m_askedAt;
}

int ScriptedService::abandoned() const
{
    const std::lock_guard lock(m_mutex);
    return m_abandoned;
}

bool ScriptedService::waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting > 0;
}

// "none": no answer arrived; "404" (any three digits): that status with an
// address in the body; anything else: a body answered with 200.
HttpAnswer answerFor(const QString &row)
{
    if (row == u"none")
        return {};
    const QByteArray address = R"({"ip":"203.0.113.7"})";
    bool isStatus = false;
    const int status = row.toInt(&isStatus);
    if (isStatus && row.size() == 3)
        return {true, status, "application/json", address.toStdString()};
    return {true, 200, "application/json", row.toStdString()};
}

// Local time is UTC, dates and times in one fixed form: the clock's rules
// without the user's settings, which the regional settings' own tests and
// the windows' clock tests cover.
class UtcSettings final : public RegionalSettings
{
public:
    std::u16string decimalSeparator() const override { return u"."; }
    LocalTime toLocal(std::int64_t msecs) const override
    {
        using namespace std::chrono;
        const sys_time<milliseconds> instant{milliseconds(msecs)};
        const sys_days day = floor<days>(instant);
        const year_month_day date(day);
        const hh_mm_ss time(instant - day);
        return {int(date.year()),
                int(unsigned(date.month())),
                int(unsigned(date.day())),
                int(time.hours().count()),
                int(time.minutes().count()),
                int(time.seconds().count()),
                int(time.subseconds().count())};
    }
    std::u16string shortDate(const LocalTime &t) const override
    {
        return text(QStringLiteral("%1-%2-%3")
                        .arg(t.year)
                        .arg(t.month, 2, 10, QChar(u'0'))
                        .arg(t.day, 2, 10, QChar(u'0')));
    }
    std::u16string longTime(const LocalTime &t) const override
    {
        return text(QStringLiteral("%1:%2:%3")
                        .arg(t.hour, 2, 10, QChar(u'0'))
                        .arg(t.minute, 2, 10, QChar(u'0'))
                        .arg(t.second, 2, 10, QChar(u'0')));
    }

private:
    static std::u16string text(const QString &s) { return s.toStdU16String(); }
};

// 2026-12-15 12:00:00.000 UTC.
constexpr std::int64_t Noon = 1'797'336'000'000;
// 2026-12-16 00:00:00.000 UTC.
constexpr std::int64_t Midnight = 1'797'379'200'000;

// A form over a recording window, with the system's codec, the UTC
// settings and the stepped clock of its service.
struct Fixture
{
    explicit Fixture(std::vector<HttpAnswer> answers = {HttpAnswer{}})
        : form(std::in_place, window, services())
    {
        service.answers = std::move(answers);
    }
    explicit Fixture(const HttpAnswer &answer)
        : Fixture(std::vector<HttpAnswer>{answer})
    {
    }

    FormServices services()
    {
        return {[this] { return service.makeClient(); }, *codec, regional,
                "http://service.test/json",
                [this] {
                    return std::chrono::steady_clock::time_point(
                        std::chrono::milliseconds(service.nowMs.load()));
                }};
    }

    // The timer's ticks, every 100 ms on the stepped clock, until `untilMs`.
    // An ask that a tick starts is let end, and its text taken, before the
    // clock goes on, unless the service holds it. `typedAtMs` (unless
    // negative) is when the person types into the address box.
    void runUntil(qint64 untilMs, qint64 typedAtMs = -1)
    {
        while (service.nowMs < untilMs) {
            service.nowMs += 100;
            if (typedAtMs >= 0 && service.nowMs - 100 < typedAtMs && typedAtMs <= service.nowMs) {
                window.address = Typed;
                form->edtIPChange();
            }
            form->Timer1Timer();
            if (!service.hold)
                settle();
        }
    }

    // Ticks at the same instant until the form has taken the text of the
    // ask under way, which it does by releasing its client.
    void settle()
    {
        QElapsedTimer waited;
        waited.start();
        while (service.alive > 0 && waited.elapsed() < 10'000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            form->Timer1Timer();
        }
    }

    // What the form wrote into the address box, in order.
    QStringList written() const
    {
        QStringList texts;
        for (const std::u16string &entry : window.log) {
            if (entry.starts_with(u"address "))
                texts.append(toQString(entry).mid(8));
        }
        return texts;
    }

    static constexpr std::u16string_view Typed = u"typed at the PC";

    ScriptedService service;
    std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    UtcSettings regional;
    RecordingWindow window;
    std::optional<FormBehaviour> form;
};

std::optional<Part> partNamed(const QString &name)
{
    for (const PartDesign &design : FormDesign::parts()) {
        if (QLatin1String(design.name.data(), qsizetype(design.name.size())) == name)
            return design.part;
    }
    return std::nullopt;
}

// "click btnBank" or "double Label1": a click on a part, or the second
// press of a double click on it.
bool press(FormBehaviour &form, const QString &event)
{
    const QStringList words = event.split(u' ');
    const std::optional<Part> part = words.size() == 2 ? partNamed(words[1]) : std::nullopt;
    if (!part)
        return false;
    if (words[0] == u"click")
        form.click(*part);
    else if (words[0] == u"double")
        form.doubleClick(*part);
    else
        return false;
    return true;
}

QStringList log(const RecordingWindow &window)
{
    return toQStringList(window.log);
}

} // namespace

class TestFormBehaviour : public QObject
{
    Q_OBJECT

private slots:
    void clicksAct_data();
    void clicksAct();
    void noticesAreWrittenLineByLine_data();
    void noticesAreWrittenLineByLine();
    void onMessageFollowsThePanelsRules_data();
    void onMessageFollowsThePanelsRules();
    void onMessageFromAnotherThreadIsQueuedInOrder();
    void ticksChangeTheClockLineOnceASecond_data();
    void ticksChangeTheClockLineOnceASecond();
    void formCreateWritesTheLookupsText_data();
    void formCreateWritesTheLookupsText();
    void anEmptyStartIsAskedAgain_data();
    void anEmptyStartIsAskedAgain();
    void oneAskAtATimeAndTheWaitCountsFromItsEnd();
    void closingDuringAnAskEndsIt();
    void aDayOfFailuresAsksAFewHundredTimes();
};

void TestFormBehaviour::clicksAct_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("refusal"); // empty: the clipboard takes every write
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("clipboard");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("errorBoxes");
    QTest::addColumn<QString>("panelAfter");

    const QString payment = panelText(PaymentDetails());
    const QString flash = panelText(FlashNotice());
    const QString address = QStringLiteral("203.0.113.7");
    const QString host = toQString(ShopProfile::ClipboardHost);
    const QString site = toQString(ShopProfile::ShopSiteLink);
    const QString usb = toQString(ShopProfile::UsbFileLink);
    const QString typed = QStringLiteral("typed at the PC");
    const QStringList none;

    QTest::newRow("Copy ip copies the looked-up text")
        << "" << address << "" << QStringList{"click Button1"} << QStringList{address} << none
        << none << "";
    QTest::newRow("Copy ip copies an edit as it stands")
        << ""
        << " edited by hand "
        << "" << QStringList{"click Button1"} << QStringList{" edited by hand "} << none << none
        << "";
    QTest::newRow("Copy ip with an empty box copies the empty text")
        << ""
        << ""
        << "" << QStringList{"click Button1"} << QStringList{""} << none << none << "";
    QTest::newRow("the clock line copies the host name")
        << typed << address << "" << QStringList{"click LabelTime"} << QStringList{host} << none
        << none << typed;
    QTest::newRow("Bank writes the payment details and copies them")
        << ""
        << ""
        << "" << QStringList{"click btnBank"} << QStringList{payment} << none << none << payment;
    QTest::newRow("Bank after typing copies the payment lines alone")
        << typed << ""
        << "" << QStringList{"click btnBank"} << QStringList{payment} << none << none << payment;
    QTest::newRow("Bank twice copies the same text twice")
        << ""
        << ""
        << "" << QStringList{"click btnBank", "click btnBank"} << QStringList{payment, payment}
        << none << none << payment;
    QTest::newRow("Flash copies nothing")
        << typed << ""
        << "" << QStringList{"click btnFlash"} << none << none << none << flash;
    QTest::newRow("Flash after Bank shows the flash lines alone")
        << ""
        << ""
        << "" << QStringList{"click btnBank", "click btnFlash"} << QStringList{payment} << none
        << none << flash;
    QTest::newRow("Clean Text empties typed text")
        << typed << ""
        << "" << QStringList{"click btnClear"} << none << none << none << "";
    QTest::newRow("Clean Text on an empty panel")
        << ""
        << ""
        << "" << QStringList{"click btnClear"} << none << none << none << "";
    QTest::newRow("the title opens the shop's site")
        << ""
        << ""
        << "" << QStringList{"click Label1"} << none << QStringList{site} << none << "";
    QTest::newRow("Usb 1.9.7 opens the download page")
        << ""
        << ""
        << "" << QStringList{"click Button3"} << none << QStringList{usb} << none << "";
    QTest::newRow("parts without a handler do nothing")
        << typed << address << ""
        << QStringList{"click Label2", "click edtIP", "click Memo1", "click Panel1", "click Panel2"}
        << none << none << none << typed;

    // A double click is one action.
    QTest::newRow("double click on the title opens the site once")
        << ""
        << ""
        << "" << QStringList{"click Label1", "double Label1"} << none << QStringList{site} << none
        << "";
    QTest::newRow("double click on Usb 1.9.7 opens the page once")
        << ""
        << ""
        << "" << QStringList{"click Button3", "double Button3"} << none << QStringList{usb} << none
        << "";
    QTest::newRow("double click on the clock line copies once")
        << ""
        << ""
        << "" << QStringList{"click LabelTime", "double LabelTime"} << QStringList{host} << none
        << none << "";
    QTest::newRow("double click on Bank writes and copies once")
        << ""
        << ""
        << "" << QStringList{"click btnBank", "double btnBank"} << QStringList{payment} << none
        << none << payment;
    QTest::newRow("double click on Copy ip copies once")
        << "" << address << "" << QStringList{"click Button1", "double Button1"}
        << QStringList{address} << none << none << "";

    // A clipboard that refuses: the platform's message in the error box,
    // with a full stop unless it has one, and nothing else changes.
    const QString denied = QStringLiteral("Cannot open clipboard: Access is denied.");
    const QString held = QStringLiteral("Cannot open clipboard: Another program holds it");
    const QString resources = QStringLiteral("Out of system resources");
    QTest::newRow("Bank refused keeps its lines")
        << typed << address << denied << QStringList{"click btnBank"} << none << none
        << QStringList{denied} << payment;
    QTest::newRow("Copy ip refused, a full stop added")
        << typed << address << held << QStringList{"click Button1"} << none << none
        << QStringList{held + u'.'} << typed;
    QTest::newRow("clock line refused, text not placed")
        << typed << address << resources << QStringList{"click LabelTime"} << none << none
        << QStringList{resources + u'.'} << typed;
    QTest::newRow("a refused clipboard does not stop the links")
        << ""
        << "" << resources << QStringList{"click Label1", "click Button1"} << none
        << QStringList{site} << QStringList{resources + u'.'} << "";
}

void TestFormBehaviour::clicksAct()
{
    QFETCH(QString, panel);
    QFETCH(QString, address);
    QFETCH(QString, refusal);
    QFETCH(QStringList, events);
    QFETCH(QStringList, clipboard);
    QFETCH(QStringList, links);
    QFETCH(QStringList, errorBoxes);
    QFETCH(QString, panelAfter);

    Fixture f;
    f.window.panel = panel.toStdU16String();
    f.window.address = address.toStdU16String();
    if (!refusal.isEmpty())
        f.window.refusal = refusal.toStdU16String();

    for (const QString &event : events)
        QVERIFY2(press(*f.form, event), qPrintable(event));

    QCOMPARE(toQStringList(f.window.clipboard), clipboard);
    QCOMPARE(toQStringList(f.window.links), links);
    QCOMPARE(toQStringList(f.window.errorBoxes), errorBoxes);
    QCOMPARE(toQString(f.window.panel), panelAfter);
    // No click writes on the address box or the clock line.
    QCOMPARE(toQString(f.window.address), address);
    QCOMPARE(toQString(f.window.clock), u"time");
}

void TestFormBehaviour::noticesAreWrittenLineByLine_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");

    // Emptied first, then each line in the panel before the pause that
    // follows it; no pause before the first line or after the last.
    const auto written = [](const std::vector<std::u16string> &lines) {
        QStringList calls{u"clear"_qs};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                calls.append(u"pause 50"_qs);
            calls.append(u"append "_qs + toQString(lines[i]) + u"\r\n"_qs);
        }
        return calls;
    };
    QTest::newRow("Flash: seven lines, six pauses") << "btnFlash" << written(FlashNotice());
    // Then the panel's whole text goes on the clipboard.
    QTest::newRow("Bank: six lines, five pauses, then the copy")
        << "btnBank"
        << written(PaymentDetails()) + QStringList{u"clipboard "_qs + panelText(PaymentDetails())};
}

void TestFormBehaviour::noticesAreWrittenLineByLine()
{
    QFETCH(QString, button);
    QFETCH(QStringList, expected);

    Fixture f;
    f.window.panel = u"typed at the PC";
    QVERIFY(press(*f.form, u"click "_qs + button));
    QCOMPARE(log(f.window), expected);
    QCOMPARE(f.window.queued(), std::size_t(0));
}

void TestFormBehaviour::onMessageFollowsThePanelsRules_data()
{
    addMessageCaseRows();
}

void TestFormBehaviour::onMessageFollowsThePanelsRules()
{
    QFETCH(QString, panel);
    QFETCH(QString, line);
    QFETCH(QString, expected);

    Fixture f;
    f.window.panel = panel.toStdU16String();
    f.form->OnMessage(line.toStdU16String());
    // On the UI thread the line is there at once, nothing queued.
    QCOMPARE(toQString(f.window.panel), expected);
    QCOMPARE(f.window.queued(), std::size_t(0));
}

void TestFormBehaviour::onMessageFromAnotherThreadIsQueuedInOrder()
{
    Fixture f;
    constexpr int count = 200;
    std::thread poster([&f] {
        for (int i = 0; i < count; ++i)
            f.form->OnMessage(QString::number(i).toStdU16String());
    });
    poster.join();
    // The poster did not wait for the UI thread: nothing is in the panel
    // until the UI thread takes the queued work.
    QCOMPARE(toQString(f.window.panel), QString());
    QCOMPARE(f.window.queued(), std::size_t(count));

    f.window.runQueued();
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected.append(QString::number(i));
    QCOMPARE(toQString(f.window.panel), panelText(expected));
}

void TestFormBehaviour::ticksChangeTheClockLineOnceASecond_data()
{
    QTest::addColumn<QList<qint64>>("ticks");
    QTest::addColumn<QStringList>("shown");

    const auto every100ms = [](qint64 from, int count) {
        QList<qint64> ticks;
        for (int i = 0; i < count; ++i)
            ticks.append(from + 100 * i);
        return ticks;
    };
    QTest::newRow("ten ticks in one second: one change")
        << every100ms(Noon + 50, 10) << QStringList{"2026-12-15 12:00:00"};
    QTest::newRow("thirty ticks over three seconds: three changes")
        << every100ms(Noon, 30)
        << QStringList{"2026-12-15 12:00:00", "2026-12-15 12:00:01", "2026-12-15 12:00:02"};
    QTest::newRow("a late tick jumps to the time now")
        << QList<qint64>{Noon, Noon + 7300}
        << QStringList{"2026-12-15 12:00:00", "2026-12-15 12:00:07"};
    QTest::newRow("midnight to the millisecond shows the date alone")
        << QList<qint64>{Midnight - 100, Midnight, Midnight + 100}
        << QStringList{"2026-12-15 23:59:59", "2026-12-16", "2026-12-16 00:00:00"};
    QTest::newRow("a tick in the second shown changes nothing")
        << QList<qint64>{Noon + 999, Noon + 10, Noon + 500} << QStringList{"2026-12-15 12:00:00"};
}

void TestFormBehaviour::ticksChangeTheClockLineOnceASecond()
{
    QFETCH(QList<qint64>, ticks);
    QFETCH(QStringList, shown);

    Fixture f;
    for (const qint64 instant : ticks)
        f.form->tick(instant);
    QStringList expected;
    for (const QString &text : shown)
        expected.append(u"clock "_qs + text);
    QCOMPARE(log(f.window), expected);
}

void TestFormBehaviour::formCreateWritesTheLookupsText_data()
{
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("address");

    QTest::newRow("an address") << true << 200 << QByteArray(R"({"ip":"203.0.113.7"})")
                                << "203.0.113.7";
    QTest::newRow("no answer: empty") << false << 0 << QByteArray() << "";
    QTest::newRow("a failed status: empty")
        << true << 404 << QByteArray(R"({"ip":"203.0.113.7"})") << "";
    QTest::newRow("not JSON: the body as it came")
        << true << 200 << QByteArray("203.0.113.7\n") << "203.0.113.7\n";
}

void TestFormBehaviour::formCreateWritesTheLookupsText()
{
    QFETCH(bool, arrived);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, address);

    Fixture f(HttpAnswer{arrived, status, "application/json", body.toStdString()});
    f.form->FormCreate();

    QCOMPARE(log(f.window), QStringList{u"address "_qs + address});
    // One request to the service, by a client made for it and released
    // before FormCreate returned.
    QCOMPARE(f.service.urls(), QStringList{"http://service.test/json"});
    QCOMPARE(f.service.alive, 0);
}

void TestFormBehaviour::anEmptyStartIsAskedAgain_data()
{
    QTest::addColumn<QStringList>("answers"); // one per ask, the last over and over
    QTest::addColumn<qint64>("typedAt");      // ms after the start; -1: no typing
    QTest::addColumn<bool>("windowReportsOwnWrites");
    QTest::addColumn<qint64>("runFor");
    QTest::addColumn<QList<qint64>>("askedAt");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("box");

    const QString ip = QStringLiteral(R"({"ip":"203.0.113.7"})");
    const QString address = QStringLiteral("203.0.113.7");
    const QString typed = toQString(Fixture::Typed);
    const qint64 minute = 60'000;

    QTest::newRow("an address at start: nothing asked again")
        << QStringList{ip} << qint64(-1) << false << 30 * minute << QList<qint64>{0}
        << QStringList{address} << address;
    QTest::newRow("a body that is no address at start is a text: nothing asked again")
        << QStringList{"captive portal"} << qint64(-1) << false << 30 * minute << QList<qint64>{0}
        << QStringList{"captive portal"} << "captive portal";
    QTest::newRow("no answer at start, the address at the ask 2 s later")
        << QStringList{"none", ip} << qint64(-1) << false << 30 * minute << QList<qint64>{0, 2000}
        << QStringList{"", address} << address;
    QTest::newRow("a 503 at start is asked again")
        << QStringList{"503", ip} << qint64(-1) << false << 30 * minute << QList<qint64>{0, 2000}
        << QStringList{"", address} << address;
    QTest::newRow("a redirect at start is asked again")
        << QStringList{"302", ip} << qint64(-1) << false << 30 * minute << QList<qint64>{0, 2000}
        << QStringList{"", address} << address;
    QTest::newRow("each failed ask waits twice as long as the one before")
        << QStringList{"none", "none", "404", "none", ip} << qint64(-1) << false << 30 * minute
        << QList<qint64>{0, 2000, 6000, 14000, 30000} << QStringList{"", address} << address;
    QTest::newRow("the waits stop growing at five minutes")
        << QStringList{"none"} << qint64(-1) << false << 25 * minute
        << QList<qint64>{0,      2000,   6000,   14000,  30000,   62000,
                         126000, 254000, 510000, 810000, 1110000, 1410000}
        << QStringList{""} << "";
    QTest::newRow("an ask's body that is no address is shown as it came")
        << QStringList{"none", "captive portal"} << qint64(-1) << false << 30 * minute
        << QList<qint64>{0, 2000} << QStringList{"", "captive portal"} << "captive portal";
    QTest::newRow("typing before the first ask: no ask, the typed text stays")
        << QStringList{"none", ip} << qint64(1000) << false << 30 * minute << QList<qint64>{0}
        << QStringList{""} << typed;
    QTest::newRow("typing between asks: no ask more, the typed text stays")
        << QStringList{"none", "none", ip} << qint64(3000) << false << 30 * minute
        << QList<qint64>{0, 2000} << QStringList{""} << typed;
    // A Win32 edit control reports the text the program sets, as it sets it:
    // the empty text at start is no typing.
    QTest::newRow("a window that reports the program's own writes is still asked for")
        << QStringList{"none", ip} << qint64(-1) << true << 30 * minute << QList<qint64>{0, 2000}
        << QStringList{"", address} << address;
    QTest::newRow("a window that reports the program's own writes, and typing")
        << QStringList{"none", ip} << qint64(1000) << true << 30 * minute << QList<qint64>{0}
        << QStringList{""} << typed;
}

void TestFormBehaviour::anEmptyStartIsAskedAgain()
{
    QFETCH(QStringList, answers);
    QFETCH(qint64, typedAt);
    QFETCH(bool, windowReportsOwnWrites);
    QFETCH(qint64, runFor);
    QFETCH(QList<qint64>, askedAt);
    QFETCH(QStringList, written);
    QFETCH(QString, box);

    std::vector<HttpAnswer> scripted;
    for (const QString &answer : answers)
        scripted.push_back(answerFor(answer));
    Fixture f(scripted);
    if (windowReportsOwnWrites)
        f.window.onAddressSet = [&f] { f.form->edtIPChange(); };

    f.form->FormCreate();
    f.runUntil(runFor, typedAt);

    QCOMPARE(f.service.askedAt(), askedAt);
    QCOMPARE(f.service.urls(), QStringList(askedAt.size(), "http://service.test/json"));
    QCOMPARE(f.written(), written);
    QCOMPARE(toQString(f.window.address), box);
    // Each ask through a client of its own, released once its text was
    // taken; nothing is handed to the UI thread by other means.
    QCOMPARE(f.service.alive, 0);
    QCOMPARE(f.window.queued(), std::size_t(0));
}

void TestFormBehaviour::oneAskAtATimeAndTheWaitCountsFromItsEnd()
{
    Fixture f({HttpAnswer{}, HttpAnswer{}, answerFor(R"({"ip":"203.0.113.7"})")});
    f.form->FormCreate();
    f.service.hold = true;

    // The ask due at 2 s is still under way ten minutes later: no second
    // one starts meanwhile.
    f.runUntil(2000);
    QTRY_VERIFY(f.service.waiting());
    f.runUntil(10 * 60'000);
    QCOMPARE(f.service.askedAt(), (QList<qint64>{0, 2000}));

    // It ends with no answer: the next waits 4 s from then.
    f.service.release();
    f.service.hold = false;
    f.settle();
    f.runUntil(10 * 60'000 + 10'000);
    QCOMPARE(f.service.askedAt(), (QList<qint64>{0, 2000, 10 * 60'000 + 4000}));
    QCOMPARE(toQString(f.window.address), u"203.0.113.7");
}

void TestFormBehaviour::closingDuringAnAskEndsIt()
{
    Fixture f;
    f.form->FormCreate();
    f.service.hold = true;
    f.runUntil(2000);
    QTRY_VERIFY(f.service.waiting());

    // The window goes, and its form with it, while the service is asked:
    // the ask is abandoned and its thread ends, long before the client
    // would give up by itself.
    QElapsedTimer closing;
    closing.start();
    f.form.reset();
    QVERIFY2(closing.elapsed() < 5000, qPrintable(QString::number(closing.elapsed())));
    QCOMPARE(f.service.abandoned(), 1);
    QVERIFY(!f.service.waiting());
    QCOMPARE(f.service.alive, 0);
    QCOMPARE(f.written(), QStringList{""});
    QCOMPARE(f.window.queued(), std::size_t(0));
}

void TestFormBehaviour::aDayOfFailuresAsksAFewHundredTimes()
{
    // A service that fails all day long, as when the PC has no network: the
    // waits reach five minutes within nine minutes, so 24 hours hold about
    // three hundred asks, far under a free service's daily allowance.
    Fixture f;
    f.form->FormCreate();
    f.runUntil(24 * 3600 * 1000);
    const QList<qint64> asked = f.service.askedAt();
    QVERIFY2(asked.size() <= 300, qPrintable(QString::number(asked.size())));
    QVERIFY2(asked.size() >= 250, qPrintable(QString::number(asked.size())));
    for (qsizetype i = 1; i < asked.size(); ++i)
        QVERIFY(asked[i] - asked[i - 1] <= 5 * 60'000);
}

QTEST_GUILESS_MAIN(TestFormBehaviour)
#include "tst_formbehaviour.moc"
