// Every answer kept beside the fuzzer, its seed samples and the inputs that
// once made it fail, run through the reduction as the fuzzer runs them. In
// the sanitizer build this is where a fixed memory or arithmetic fault would
// show again.
#include "answerinput.h"
#include "answerreduction.h"
#include "coretext.h"
#include "qttextcodec.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAnswerSamples : public QObject
{
    Q_OBJECT

private slots:
    void reducesToAText_data();
    void reducesToAText();
};

void TestAnswerSamples::reducesToAText_data()
{
    QTest::addColumn<QString>("path");

    int rows = 0;
    for (const QString &folder : {u"corpus"_s, u"regressions"_s}) {
        const QDir dir(QStringLiteral(ANSWER_SAMPLES_DIR "/") + folder);
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        for (const QString &name : names) {
            if (name.endsWith(u".md"))
                continue; // the folder's own description
            const QString row = folder + u'/' + name;
            QTest::newRow(qPrintable(row)) << dir.filePath(name);
            ++rows;
        }
    }
    // An empty table would pass without running anything.
    QVERIFY2(rows > 0, ANSWER_SAMPLES_DIR);
}

void TestAnswerSamples::reducesToAText()
{
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    const AnswerInput input =
        splitAnswerInput(std::string_view(bytes.constData(), std::size_t(bytes.size())));

    const std::u16string text =
        reduceAnswer(input.status, input.contentType, input.body, QtTextCodec(), u".");
    if (input.status < 200 || input.status > 299)
        QCOMPARE(toQString(text), QString());
}

QTEST_GUILESS_MAIN(TestAnswerSamples)
#include "tst_answersamples.moc"
