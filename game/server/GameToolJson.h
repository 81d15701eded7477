#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/server/JsonCheck.h"
#include "game/server/JsonValue.h"
#include "base/RecordJson.h"

// The JSON helpers of GameTool: typed records from JSON texts and values, and
// back. Other GameTool helpers live next to the code they serve.
namespace game::GameTool {

// True only for an object value that has the key.
bool JsonHasKey(const JsonValue& value, std::string_view key);

// Logs ">>>>>json转model失败: " with the text (secret values masked) and,
// when known, a second line naming the field that did not map.
void LogJsonToObjectFailure(std::string_view text, const base::record::MappingError* error);

// The record in a JSON text; no record (and the failure line in the log) when
// the text is not JSON or does not map. The verdict is JsonCheck::IsJson's,
// with the text read once: the parse itself rejects what IsJson's grammar
// check would.
template <base::record::Record T>
std::optional<T> JsonToObject(std::string_view text) {
    auto parsed = JsonCheck::HasJsonShape(text) ? ParseJsonValue(text) : std::nullopt;
    if (!parsed) {
        LogJsonToObjectFailure(text, nullptr);
        return std::nullopt;
    }
    base::record::MappingError error;
    auto record = base::record::Read<T>(*parsed, &error);
    if (!record) {
        LogJsonToObjectFailure(text, &error);
    }
    return record;
}

// The record in a JSON value. Mapping the value directly gives the same
// result as mapping its text: a value that is not an object maps to nothing
// either way.
template <base::record::Record T>
std::optional<T> JsonDataToObject(const JsonValue& value) {
    base::record::MappingError error;
    auto record = base::record::Read<T>(value, &error);
    if (!record) {
        LogJsonToObjectFailure(JsonValueText(value), &error);
    }
    return record;
}

// Every field of the record as a key of a JSON object.
template <base::record::Record T>
JsonValue ObjectToJsonData(const T& record) {
    return base::record::Write(record);
}

// The record's JSON text, as persisted records are stored.
template <base::record::Record T>
std::string ObjectToJson(const T& record) {
    return JsonValueText(base::record::Write(record));
}

}  // namespace game::GameTool
