/*
 * Turns text into JSON values and back, and prepares JSON text for the log. Masking scans
 * characters instead of parsing, so it also copes with text that the parser refuses. It copies its
 * input piece by piece, while small helpers find where a value to be hidden begins and ends.
 */
#include "game/server/JsonValue.h"

#include "base/JsonDump.h"
#include "base/RecordJson.h"

namespace game {

std::optional<JsonValue> ParseJsonValue(std::string_view text) {
    JsonValue parsed = JsonValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error yields a discarded value, which must not be used as
    // data.
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::string JsonValueText(const JsonValue& value) {
    return base::DumpJson(value);
}

namespace {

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
        // Steps over the escaped character, so the inner quote in "a\"b" does not end the string.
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
        // The same word can stand as a value, as in {"kind":"token"}; no colon follows, so it is
        // copied unchanged.
        if (!valueStart) {
            masked.append(text.substr(at, keyEnd - at));
            at = keyEnd;
            continue;
        }
        // Keeps key, colon and spacing, then resumes after the hidden string:
        // {"token":"abc","n":1} gives {"token":"***","n":1}. A string that never closes is hidden
        // to the end of the text.
        masked.append(text.substr(at, *valueStart - at)).append("\"***\"");
        at = EndOfString(text, *valueStart);
    }
    return masked;
}

std::string JsonKindName(const JsonValue& value) { return base::record::KindName(value); }

}  // namespace game
