#pragma once

#include <string>
#include <string_view>

// What a clipboard write that fails tells the person, the same on every
// platform.
namespace ClipboardMessages {

// The clipboard could not be opened (another program holds it); `systemText`
// is the system's own words for the error.
std::u16string cannotOpen(std::u16string_view systemText);

// The clipboard opened but the text could not be placed on it.
inline constexpr std::u16string_view OutOfResources = u"Out of system resources";

} // namespace ClipboardMessages

// `message` as the program's error box shows it: ended with a full stop
// unless it ends with one already.
std::u16string withFullStop(std::u16string_view message);
