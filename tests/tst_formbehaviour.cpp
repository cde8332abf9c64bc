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

#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// A lookup's client that answers from the test: the answer reading itself
// is the answer tables' to test, and the transport the HTTP clients'.
class AnsweringHttpClient final : public HttpClient
{
public:
    AnsweringHttpClient(HttpAnswer answer, QStringList *asked, int *alive)
        : m_answer(std::move(answer))
        , m_asked(asked)
        , m_alive(alive)
    {
        ++*m_alive;
    }
    ~AnsweringHttpClient() override { --*m_alive; }
    AnsweringHttpClient(const AnsweringHttpClient &) = delete;
    AnsweringHttpClient &operator=(const AnsweringHttpClient &) = delete;

    HttpAnswer get(const std::string &url) override
    {
        m_asked->append(QString::fromStdString(url));
        return m_answer;
    }

    // Answers at once: nothing to end.
    void abandon() override {}

private:
    HttpAnswer m_answer;
    QStringList *m_asked;
    int *m_alive;
};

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

// A form over a recording window, with the system's codec and either the
// UTC settings or the user's.
struct Fixture
{
    explicit Fixture(const HttpAnswer &answer = {})
        : form(window, {[this, answer] {
                            return std::make_unique<AnsweringHttpClient>(answer, &asked, &alive);
                        },
                        *codec, regional, "http://service.test/json"})
    {
    }

    QStringList asked;
    int alive = 0;
    std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    UtcSettings regional;
    RecordingWindow window;
    FormBehaviour form;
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
        QVERIFY2(press(f.form, event), qPrintable(event));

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
    QVERIFY(press(f.form, u"click "_qs + button));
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
    f.form.OnMessage(line.toStdU16String());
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
            f.form.OnMessage(QString::number(i).toStdU16String());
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
        f.form.tick(instant);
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
    f.form.FormCreate();

    QCOMPARE(log(f.window), QStringList{u"address "_qs + address});
    // One request to the service, by a client made for it and released
    // before FormCreate returned.
    QCOMPARE(f.asked, QStringList{"http://service.test/json"});
    QCOMPARE(f.alive, 0);
}

QTEST_GUILESS_MAIN(TestFormBehaviour)
#include "tst_formbehaviour.moc"
