// The shared table of misbehaving services (cases/hostilecases.h), looked
// up with every Linux service against a real server on 127.0.0.1: the text,
// when the lookup ends, and how far the process's memory rose meanwhile.
#include "coretext.h"
#include "heldcurllibrary.h"
#include "hostilerows.h"
#include "lookupbounds.h"
#include "loopbackhttpserver.h"
#include "residentmemorymeter.h"
#include "systemlookup.h"

#include <QElapsedTimer>
#include <QTest>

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
    addHostileRows();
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
