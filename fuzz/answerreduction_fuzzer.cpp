#include "answerinput.h"
#include "answerreduction.h"
#include "asciibestfit.h"
#include "bodydecoding.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A second reading of the same bytes by a different road: nlohmann's
// document parser over the 7-bit text, where the reduction walks it with
// the SAX interface and numbers masked. Where the document parser finds a
// single "ip" member holding a string, the two must agree. (With several
// "ip" members the document keeps the last, the reduction the first.)
void checkAgainstDocumentParser(const AnswerInput &input, const QString &reduced)
{
    const QByteArray ascii = toAsciiBestFit(decodeBody(input.contentType, input.body));
    if (ascii.count("\"ip\"") != 1)
        return;
    const char *const begin = ascii.constData();
    const nlohmann::json document = nlohmann::json::parse(begin, begin + ascii.size(), nullptr,
                                                          /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object())
        return;
    const auto ip = document.find("ip");
    if (ip == document.end() || !ip->is_string())
        return;
    if (reduced != QString::fromStdString(ip->get<std::string>()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const AnswerInput input = splitAnswerInput(QByteArrayView(data, qsizetype(size)));
    const QString reduced = reduceAnswer(input.status, input.contentType, input.body);
    // Whatever the body holds, a failed status leaves nothing to show.
    if (input.status < 200 || input.status > 299) {
        if (!reduced.isEmpty())
            std::abort();
        return 0;
    }
    checkAgainstDocumentParser(input, reduced);
    return 0;
}
