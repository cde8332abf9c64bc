// The shared table of answers (cases/answercases.h), read twice: once as the
// bare reduction of status, Content-Type and body with this platform's
// codec, and once served from a real server on 127.0.0.1 and looked up with
// every service of the platform. Whatever the answer holds, the reading
// gives its text with bounded memory.
#include "answercases.h"
#include "answerreduction.h"
#include "comparetext.h"
#include "coretext.h"
#include "defaultlocaleguard.h"
#include "heldcurllibrary.h"
#include "httpclient.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"
#include "publicaddress.h"
#include "regionalsettings.h"
#include "residentmemorymeter.h"
#include "scriptedreply.h"
#include "systemservices.h"
#include "textcodec.h"

#include <QElapsedTimer>
#include <QTest>

#include <optional>

namespace {

// The exchange gives up after 5 s; the rest absorbs a loaded machine or a
// sanitizer build. An upper bound only: it shows that nothing hangs.
constexpr qint64 LongestLookupMs = 5000 + 5000;

QByteArray toBytes(std::string_view bytes)
{
    return {bytes.data(), qsizetype(bytes.size())};
}

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

void addRows()
{
    QTest::addColumn<qlonglong>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QString>("expected");

    const auto add = [](const AnswerCase &answer) {
        if (answer.platform == OnPlatform::Windows)
            return;
        QTest::newRow(std::string(answer.name).c_str())
            << qlonglong(answer.status) << toBytes(answer.contentType) << toBytes(answer.body)
            << toQString(answer.decimalSeparator) << toQString(answer.expected);
    };
    for (const AnswerCase &answer : AnswerCases)
        add(answer);
    for (const BuiltAnswerCase &answer : builtAnswerCases())
        add(answer.view());
}

void checkMemoryRise(const ResidentMemoryMeter &memory)
{
    const std::optional<qint64> rise = memory.peakRiseBytes();
    QVERIFY2(rise, "the kernel offers no resettable peak of resident memory");
    QVERIFY2(*rise < Promised::MemoryRiseBytes,
             qPrintable(QStringLiteral("resident memory rose by %1 KiB").arg(*rise / 1024)));
}

// A locale whose numbers use the separator, so that the user's regional
// settings can be made to hold it.
std::optional<QLocale> localeWithSeparator(const QString &separator)
{
    if (separator == u".")
        return QLocale::c();
    if (separator == u",")
        return QLocale(QLocale::German, QLocale::Germany);
    return std::nullopt;
}

} // namespace

class TestAnswerCases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reading_data();
    void reading();
    void served_data();
    void served();

private:
    HeldCurlLibrary m_curl;
};

void TestAnswerCases::initTestCase()
{
    QVERIFY2(m_curl.isHeld(), "libcurl could not be loaded");
}

void TestAnswerCases::reading_data()
{
    addRows();
}

void TestAnswerCases::reading()
{
    QFETCH(qlonglong, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, decimalSeparator);
    QFETCH(QString, expected);

    const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();
    const ResidentMemoryMeter memory;
    const std::u16string text = reduceAnswer(long(status), view(contentType), view(body), *codec,
                                             decimalSeparator.toStdU16String());
    checkMemoryRise(memory);
    compareText(toQString(text), expected);
}

void TestAnswerCases::served_data()
{
    addRows();
}

void TestAnswerCases::served()
{
    QFETCH(qlonglong, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, decimalSeparator);
    QFETCH(QString, expected);

    if (contentType.contains('\0'))
        QSKIP("a header value with a NUL in it is not sent");
    const std::optional<QLocale> locale = localeWithSeparator(decimalSeparator);
    if (!locale)
        QSKIP("no locale at hand with this decimal separator");

    // The user's settings as the window reads them, in a locale that has
    // the row's separator.
    const DefaultLocaleGuard localeGuard{*locale};
    const std::unique_ptr<RegionalSettings> regional = makeUserRegionalSettings();
    QCOMPARE(toQString(regional->decimalSeparator()), decimalSeparator);
    const std::unique_ptr<HttpClient> http = makeSystemHttpClient();
    const std::unique_ptr<TextCodec> codec = makeSystemTextCodec();

    LoopbackHttpServer server(ScriptedReply::response(int(status), contentType, body));
    QVERIFY(server.isListening());

    const ResidentMemoryMeter memory;
    QElapsedTimer clock;
    clock.start();
    const std::u16string answer =
        GetPublicIP({*http, *codec, *regional}, server.url().toStdString());
    const qint64 elapsed = clock.elapsed();

    QVERIFY2(elapsed < LongestLookupMs, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    checkMemoryRise(memory);
    compareText(toQString(answer), expected);
    QCOMPARE(server.requests().size(), 1);
}

QTEST_GUILESS_MAIN(TestAnswerCases)
#include "tst_answercases.moc"
