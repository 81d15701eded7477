#pragma once

#include <string>
#include <string_view>

namespace game {

// UTF-8 checks for texts that come from files.

// The text with every invalid byte sequence replaced by U+FFFD (one per
// maximal invalid part, as decoders commonly do). Valid text comes back equal.
std::string SanitizeUtf8(std::string_view bytes);
// True when the text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace game
