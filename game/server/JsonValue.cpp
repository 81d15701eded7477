#include "game/server/JsonValue.h"

#include <cstdint>
#include <limits>

namespace game {

std::optional<JsonValue> ParseJsonValue(std::string_view text) {
    JsonValue parsed = JsonValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::string JsonValueText(const JsonValue& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

namespace {

bool FitsInt32(const JsonValue& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

constexpr std::string_view kSecretKeys[] = {"\"authorization\"", "\"password\"", "\"token\""};

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) {
        ++at;
    }
    return at;
}

// Position after the closing quote of the string that opens at `open`, or the
// end of the text when it never closes.
std::size_t EndOfString(std::string_view text, std::size_t open) {
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return text.size();
}

// Where the secret string value after a key at `keyEnd` starts, if there is one.
std::optional<std::size_t> SecretValueStart(std::string_view text, std::size_t keyEnd) {
    std::size_t at = SkipSpaces(text, keyEnd);
    if (at >= text.size() || text[at] != ':') {
        return std::nullopt;
    }
    at = SkipSpaces(text, at + 1);
    if (at >= text.size() || text[at] != '"') {
        return std::nullopt;
    }
    return at;
}

}  // namespace

std::string MaskSecretsForLog(std::string_view text) {
    std::string masked;
    masked.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t keyEnd = std::string_view::npos;
        for (auto key : kSecretKeys) {
            if (text.substr(at, key.size()) == key) {
                keyEnd = at + key.size();
                break;
            }
        }
        if (keyEnd == std::string_view::npos) {
            masked += text[at++];
            continue;
        }
        auto valueStart = SecretValueStart(text, keyEnd);
        if (!valueStart) {
            masked.append(text.substr(at, keyEnd - at));
            at = keyEnd;
            continue;
        }
        masked.append(text.substr(at, *valueStart - at)).append("\"***\"");
        at = EndOfString(text, *valueStart);
    }
    return masked;
}

std::string JsonKindName(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::value_t::object:
            return "Object";
        case JsonValue::value_t::array:
            return "Array";
        case JsonValue::value_t::string:
            return "String";
        case JsonValue::value_t::number_integer:
        case JsonValue::value_t::number_unsigned:
            return FitsInt32(value) ? "Int" : "Long";
        case JsonValue::value_t::number_float:
            return "Double";
        case JsonValue::value_t::boolean:
            return "Boolean";
        case JsonValue::value_t::null:
            return "Null";
        default:
            return "None";
    }
}

}  // namespace game
