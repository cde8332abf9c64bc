#pragma once

#include <string>
#include <string_view>

class TextCodec;

// Reduces an address service's answer to the one text the window shows:
// the value of the answer's "ip" member; the empty text for a status outside
// 200..299; the whole decoded body when it holds no readable "ip" member, so
// that whatever the service said is at least visible.
//
// The body is decoded in the charset that `contentType` names, turned into
// 7-bit ASCII with the platform's best fit, and read as JSON; a number is
// written with `decimalSeparator`.
//
// Pure and total: any status, header value and bytes give a text, without
// throwing and with memory and stack bounded by the input's size.
std::u16string reduceAnswer(long status, std::string_view contentType, std::string_view body,
                            const TextCodec &codec, std::u16string_view decimalSeparator);
