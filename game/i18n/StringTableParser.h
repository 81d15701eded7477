#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

using StringTable = std::unordered_map<std::string, std::string>;

// Reads the bytes of a string table file.
//
// Records are separated by CR LF; empty records are skipped. A record is the
// key, the character 0x02 and the value; anything after a second 0x02 is
// ignored. Bytes that are not valid UTF-8 become U+FFFD. A record without 0x02
// or with an empty key is skipped, and a key that comes again replaces the
// earlier value; each of these writes one log line and never stops the read.
StringTable ParseStringTable(std::string_view bytes);

}  // namespace game
