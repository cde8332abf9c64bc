#pragma once

#include <string>
#include <string_view>

// The core's text is UTF-16, as both windows' strings are; bytes from the
// network and the profile are UTF-8 or a single-byte charset. These convert
// at the edges.

// UTF-8 to UTF-16. A byte sequence that is not UTF-8 becomes U+FFFD, one per
// maximal ill-formed subsequence, as Unicode recommends.
std::u16string fromUtf8(std::string_view bytes);

// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

// Each byte as the character with the same code (ISO-8859-1).
std::u16string fromLatin1(std::string_view bytes);
