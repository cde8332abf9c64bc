// Every answer kept beside the fuzzer, its seed samples and the inputs kept
// in fuzz/regressions, read as the fuzzer reads them: each gives the text
// written for it here, and keeps the rules the fuzzer holds every input to
// (fuzz/answerchecks.h). In the sanitizer build this is also where a fixed
// memory or arithmetic fault would show again.
#include "answerchecks.h"
#include "answerinput.h"
#include "coretext.h"
#include "qttextcodec.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString SamplesDir = QStringLiteral(ANSWER_SAMPLES_DIR);
const QStringList Folders = {u"corpus"_s, u"regressions"_s};

// The text each sample reduces to, by folder and file name. A new sample
// needs its row here.
const QHash<QString, QString> &expectedTexts()
{
    static const QHash<QString, QString> texts = {
        // An array is no object: the whole body.
        {u"corpus/array"_s, uR"(["203.0.113.7",{"ip":"203.0.113.7"}])"_s},
        {u"corpus/html-error-page"_s,
         u"<!DOCTYPE html>\n<html><head><title>Captive portal</title></head><body><p>Bitte "
         u"melden Sie sich an. Gr\u00fc\u00dfe</p></body></html>\n"_s},
        {u"corpus/ip-last-nested-members"_s, u"203.0.113.7"_s},
        {u"corpus/ipinfo-utf8"_s, u"203.0.113.7"_s},
        // The first "ip" wins; escapes are resolved after the 7-bit step,
        // so the letters they name stay.
        {u"corpus/literals-and-escapes"_s, u"203.0.113.7/32 \u1ebf\u0110 \"q\" \\ \t"_s},
        {u"corpus/long-integer-ip"_s, u"1234567890123456789"_s},
        // The "ip" inside the arrays is not a member of the top object; the
        // one that is holds an object, which stands for no text.
        {u"corpus/nested"_s, QString()},
        {u"corpus/not-found-with-ip"_s, QString()},
        {u"corpus/numbers"_s, u"2.5"_s},
        {u"corpus/plain-text"_s, u"203.0.113.7\n"_s},
        {u"corpus/quoted-charset-capitals"_s, u"Xin ch\u00e0o, 203.0.113.7"_s},
        {u"corpus/text-after-object"_s, u"{\"ip\":\"203.0.113.7\"} thanks\r\n"_s},
        {u"corpus/unknown-charset"_s, u"203.0.113.7"_s},
        {u"corpus/utf-16-bom"_s, u"203.0.113.7"_s},
        {u"corpus/windows-1258"_s, u"203.0.113.7"_s},
        {u"regressions/escaped-ip-name-and-surrogate-pair"_s, u"\U0001F600 203.0.113.7"_s},
    };
    return texts;
}

// The sample files, as "folder/name"; a folder's README is not one.
QStringList sampleNames()
{
    QStringList names;
    for (const QString &folder : Folders) {
        const QDir dir(SamplesDir + u'/' + folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            if (!name.endsWith(u".md"))
                names.append(folder + u'/' + name);
        }
    }
    return names;
}

} // namespace

class TestAnswerSamples : public QObject
{
    Q_OBJECT

private slots:
    void everyExpectedTextHasItsSample();
    void sampleReadsAsExpectedAndKeepsTheFuzzersRules_data();
    void sampleReadsAsExpectedAndKeepsTheFuzzersRules();
};

void TestAnswerSamples::everyExpectedTextHasItsSample()
{
    const QStringList names = sampleNames();
    for (auto it = expectedTexts().cbegin(); it != expectedTexts().cend(); ++it)
        QVERIFY2(names.contains(it.key()), qPrintable(u"no sample file "_s + it.key()));
}

void TestAnswerSamples::sampleReadsAsExpectedAndKeepsTheFuzzersRules_data()
{
    QTest::addColumn<QString>("path");

    const QStringList names = sampleNames();
    // An empty table would pass without running anything.
    QVERIFY2(!names.isEmpty(), ANSWER_SAMPLES_DIR);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestAnswerSamples::sampleReadsAsExpectedAndKeepsTheFuzzersRules()
{
    QFETCH(QString, path);

    const auto expected = expectedTexts().constFind(path);
    QVERIFY2(expected != expectedTexts().cend(),
             qPrintable(u"no expected text for "_s + path + u" in expectedTexts()"_s));

    QFile file(SamplesDir + u'/' + path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    const AnswerInput input =
        splitAnswerInput(std::string_view(bytes.constData(), std::size_t(bytes.size())));

    const QtTextCodec codec;
    const std::u16string reduced = reduceAsFuzzed(input, codec);
    const std::optional<std::string> broken = brokenAnswerRule(input, reduced, codec);
    QVERIFY2(!broken, broken ? broken->c_str() : "");
    QCOMPARE(toQString(reduced), *expected);
}

QTEST_GUILESS_MAIN(TestAnswerSamples)
#include "tst_answersamples.moc"
