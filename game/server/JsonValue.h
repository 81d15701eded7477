#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The dynamic JSON value of the game: request parameters, envelopes, payloads
// and stored JSON texts. Objects keep their keys in insertion order, so a
// value written out reads the way it was built.
//
// Keyed access on a const value must go through find() / contains(): the
// library's const operator[] with a missing key is undefined.
using JsonValue = nlohmann::ordered_json;

// Parses text without throwing; no value when the text is not JSON.
std::optional<JsonValue> ParseJsonValue(std::string_view text);

// Compact JSON text of a value. Text that is not valid UTF-8 is written with
// replacement characters instead of failing.
std::string JsonValueText(const JsonValue& value);

// Name of the value's kind as the diagnostics print it: "Object", "Array",
// "String", "Int" (fits 32 bits), "Long", "Double", "Boolean", "Null", "None".
std::string JsonKindName(const JsonValue& value);

// The JSON text with the values of credential keys ("authorization",
// "password", "token") replaced by "***", for diagnostics. Works on broken
// text too, since failed texts are what gets logged.
std::string MaskSecretsForLog(std::string_view text);

}  // namespace game
