#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace base {

// The JSON text of a value, for either flavour of nlohmann JSON. It never
// throws: a text that is not valid UTF-8 (it came from outside unchecked) is
// written with U+FFFD in place of each bad byte, where the library's plain
// dump() would throw. Every JSON text we write goes through here.
template <class Json>
std::string DumpJson(const Json& value, int indent = -1) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace base
