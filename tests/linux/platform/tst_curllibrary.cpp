// libcurl is loaded by the first client that needs it and handed back by
// the last one that held it, on a thread of its own; a client made while
// that is under way loads it again.
#include "curlhttpclient.h"
#include "loopbackhttpserver.h"
#include "scriptedreply.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

class TestCurlLibrary : public QObject
{
    Q_OBJECT

private slots:
    void clientsComingAndGoingOnSeveralThreadsEachGetTheirAnswer();
};

void TestCurlLibrary::clientsComingAndGoingOnSeveralThreadsEachGetTheirAnswer()
{
    const QByteArray body = R"({"ip":"203.0.113.7"})";
    LoopbackHttpServer service(ScriptedReply::response(200, "application/json", body));
    QVERIFY(service.isListening());
    const std::string url = service.url().toStdString();

    // Each client is dropped before the next is made, so the library is
    // handed back and loaded again over and over, with several hand-backs
    // under way at once and clients of the other threads loading meanwhile.
    constexpr int Threads = 4;
    constexpr int ClientsEach = 25;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    threads.reserve(Threads);
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < ClientsEach; ++i) {
                CurlHttpClient client;
                const HttpAnswer answer = client.get(url);
                if (answer.arrived && answer.status == 200 && answer.body == body.toStdString())
                    ++answered;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(answered.load(), Threads * ClientsEach);
    QCOMPARE(service.requests().size(), Threads * ClientsEach);
}

QTEST_GUILESS_MAIN(TestCurlLibrary)
#include "tst_curllibrary.moc"
