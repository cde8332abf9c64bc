#pragma once

#include "textcodec.h"

// Charsets through Qt's decoders (ICU on Debian), and the ASCII best fit of
// asciibestfit.h.
class QtTextCodec final : public TextCodec
{
public:
    std::u16string decode(std::string_view charset, std::string_view bytes) const override;
    std::string toAscii(std::u16string_view text) const override;
};
