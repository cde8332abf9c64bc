// The shared table of misbehaving services (cases/hostilecases.h), looked
// up with every Linux service against a real server on 127.0.0.1: the text,
// when the lookup ends, and how far the process's memory rose meanwhile.
#include "coretext.h"
#include "heldcurllibrary.h"
#include "hostilecases.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"
#include "residentmemorymeter.h"
#include "systemlookup.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

EndWindow boundsOf(const HostileOutcome &outcome)
{
    switch (outcome.end) {
    case HostileEnd::AtExchangeLimit: return Ends::atExchangeLimit();
    case HostileEnd::Early: return Ends::early();
    case HostileEnd::BeforeExchangeLimit: return Ends::beforeExchangeLimit();
    case HostileEnd::AfterWait: return Ends::after(outcome.waited.count());
    }
    return {};
}

} // namespace

class TestHostileService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookupEndsBoundedWithAText_data();
    void lookupEndsBoundedWithAText();

private:
    HeldCurlLibrary m_curl;
};

void TestHostileService::initTestCase()
{
    QVERIFY2(m_curl.isHeld(), "libcurl could not be loaded");
}

void TestHostileService::lookupEndsBoundedWithAText_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<EndWindow>("ends");

    for (const HostileCase &row : hostileCases()) {
        QTest::newRow(row.name.c_str())
            << row.reply << toQString(row.onLinux.expected) << boundsOf(row.onLinux);
    }
}

void TestHostileService::lookupEndsBoundedWithAText()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, expected);
    QFETCH(EndWindow, ends);

    LoopbackHttpServer server(reply);
    QVERIFY(server.isListening());

    const ResidentMemoryMeter memory;
    QElapsedTimer clock;
    clock.start();
    const QString answer = lookUpWithSystemServices(server.url());
    const qint64 elapsed = clock.elapsed();
    const std::optional<qint64> memoryRise = memory.peakRiseBytes();

    QVERIFY2(ends.holds(elapsed), qPrintable(ends.describe(elapsed)));
    QVERIFY2(memoryRise, "the kernel offers no resettable peak of resident memory");
    QVERIFY2(*memoryRise < Promised::MemoryRiseBytes,
             qPrintable(QStringLiteral("resident memory rose by %1 KiB").arg(*memoryRise / 1024)));
    if (answer.size() > 200 || expected.size() > 200) {
        // QCOMPARE would print both texts whole.
        QCOMPARE(answer.size(), expected.size());
        QVERIFY(answer == expected);
    } else {
        QCOMPARE(answer, expected);
    }
    QCOMPARE(server.requests().size(), 1);
}

QTEST_GUILESS_MAIN(TestHostileService)
#include "tst_hostileservice.moc"
