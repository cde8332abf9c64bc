/*
 * Splits each libFuzzer input into an answer, reduces it and holds the result to the shared answer
 * rules.
 */
#include "answerchecks.h"
#include "answerinput.h"
#include "qttextcodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The Linux program's codec.
const QtTextCodec codec;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const AnswerInput input =
        splitAnswerInput(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::u16string reduced = reduceAsFuzzed(input, codec);
    // Aborting makes libFuzzer report the input as a crash and keep it.
    if (const std::optional<std::string> broken = brokenAnswerRule(input, reduced, codec)) {
        std::fprintf(stderr, "answer rule broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
