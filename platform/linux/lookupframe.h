#pragma once

#include "httpclient.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How shop-helper-lookup hands its answer to the window: one frame on its
// standard output, a line of sizes and then the bytes,
//   "shop-helper-lookup 1 ARRIVED STATUS TYPE-SIZE BODY-SIZE\n" TYPE BODY
// read back only when whole and within the limits of an answer.
namespace LookupFrame {

// The longest frame read() accepts: a head, a Content-Type within the
// response head's limit, a body within LookupLimits::Body.
std::size_t longest();

std::string write(const HttpAnswer &answer);

// The answer in `frame`, or nothing when the frame is cut short, too long,
// malformed or over a limit.
std::optional<HttpAnswer> read(std::string_view frame);

} // namespace LookupFrame
