#pragma once

#include "textcodec.h"

// Charsets through the system's code pages (MultiByteToWideChar), UTF-8 and
// UTF-16 decoded here, and the system's own best fit to 7-bit ASCII.
class WinTextCodec final : public TextCodec
{
public:
    std::u16string decode(std::string_view charset, std::string_view bytes) const override;
    std::string toAscii(std::u16string_view text) const override;
};
