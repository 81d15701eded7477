#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::Utf8 {

// The code points of a UTF-8 text, each as its own byte sequence. Stray
// continuation bytes and cut sequences are dropped.
std::vector<std::string_view> Split(std::string_view text);
std::size_t Length(std::string_view text);
// The text without its last code point.
std::string DropLast(std::string_view text);

}  // namespace engine::ui::Utf8
