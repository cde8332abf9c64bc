#pragma once

#include "answerinput.h"
#include "answerreduction.h"
#include "contenttype.h"
#include "text.h"
#include "textcodec.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the answer-reduction fuzzer holds every input to, besides not
// crashing. tst_answersamples holds every kept sample to the same rules, so
// that an input kept after a fix replays the check it once failed.

// The reduction as the fuzzer runs it: with the given codec and the decimal
// point of most settings.
inline std::u16string reduceAsFuzzed(const AnswerInput &input, const TextCodec &codec)
{
    return reduceAnswer(input.status, input.contentType, input.body, codec, u".");
}

// The first rule that `reduced`, the reduction of `input`, breaks, said in
// words; nothing when it keeps them all.
//
// 1. Whatever the body holds, a failed status leaves nothing to show.
// 2. A second reading of the same bytes by a different road: nlohmann's
//    document parser over the 7-bit text, where the reduction walks it with
//    the SAX interface and numbers masked. Where the document parser finds
//    a single "ip" member holding a string, the two agree. (With several
//    "ip" members the document keeps the last, the reduction the first.)
inline std::optional<std::string>
brokenAnswerRule(const AnswerInput &input, const std::u16string &reduced, const TextCodec &codec)
{
    if (input.status < 200 || input.status > 299) {
        if (!reduced.empty())
            return "a status outside 200..299 gave a text";
        return std::nullopt;
    }

    const std::string ascii =
        codec.toAscii(codec.decode(charsetParameter(input.contentType), input.body));
    // Counted overlapping, as in "ip"ip".
    std::size_t ipNames = 0;
    for (std::size_t at = ascii.find("\"ip\""); at != std::string::npos;
         at = ascii.find("\"ip\"", at + 1))
        ++ipNames;
    if (ipNames != 1)
        return std::nullopt;
    const nlohmann::json document = nlohmann::json::parse(ascii, nullptr,
                                                          /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    const auto ip = document.find("ip");
    if (ip == document.end() || !ip->is_string())
        return std::nullopt;
    if (reduced != fromUtf8(ip->get<std::string>()))
        return "the reduction read the one \"ip\" string differently from the document parser";
    return std::nullopt;
}
