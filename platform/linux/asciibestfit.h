#pragma once

#include <string>
#include <string_view>

// The text as 7-bit ASCII, one byte per UTF-16 code unit: ASCII stays, a
// Latin letter with a diacritic or a stroke becomes its base letter, and
// everything else becomes '?'.
std::string toAsciiBestFit(std::u16string_view text);
