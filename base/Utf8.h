#pragma once

#include <string>
#include <string_view>

namespace base {

// UTF-8 checks for texts that come from outside: files, forms, requests.

// The text with every invalid byte sequence replaced by U+FFFD (one per
// maximal invalid part, as decoders commonly do). Valid text comes back equal.
std::string SanitizeUtf8(std::string_view bytes);
// True when the text is valid UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The longest start of valid UTF-8 `text` that has at most `maxBytes` bytes
// and ends between two characters.
std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace base
