#include "answerinput.h"
#include "answerreduction.h"
#include "contenttype.h"
#include "qttextcodec.h"
#include "text.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The Linux program's codec, with the decimal point of most settings.
const QtTextCodec codec;
constexpr std::u16string_view DecimalSeparator = u".";

// A second reading of the same bytes by a different road: nlohmann's
// document parser over the 7-bit text, where the reduction walks it with
// the SAX interface and numbers masked. Where the document parser finds a
// single "ip" member holding a string, the two must agree. (With several
// "ip" members the document keeps the last, the reduction the first.)
void checkAgainstDocumentParser(const AnswerInput &input, const std::u16string &reduced)
{
    const std::string ascii =
        codec.toAscii(codec.decode(charsetParameter(input.contentType), input.body));
    // Counted overlapping, as in "ip"ip".
    std::size_t ipNames = 0;
    for (std::size_t at = ascii.find("\"ip\""); at != std::string::npos;
         at = ascii.find("\"ip\"", at + 1))
        ++ipNames;
    if (ipNames != 1)
        return;
    const nlohmann::json document = nlohmann::json::parse(ascii, nullptr,
                                                          /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object())
        return;
    const auto ip = document.find("ip");
    if (ip == document.end() || !ip->is_string())
        return;
    if (reduced != fromUtf8(ip->get<std::string>()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const AnswerInput input =
        splitAnswerInput(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::u16string reduced =
        reduceAnswer(input.status, input.contentType, input.body, codec, DecimalSeparator);
    // Whatever the body holds, a failed status leaves nothing to show.
    if (input.status < 200 || input.status > 299) {
        if (!reduced.empty())
            std::abort();
        return 0;
    }
    checkAgainstDocumentParser(input, reduced);
    return 0;
}
