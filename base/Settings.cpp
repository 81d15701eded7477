/*
 * Holds one JSON object and answers lookups by dotted key, asking the environment before the
 * object on each read. The lenient getters turn what they find into text and parse that text, so a
 * value from either source passes the same checks; a bad one is logged and replaced by the
 * fallback. The strict Find readers throw instead, and GetInt is built on one of them. Environment
 * values are not stored in the object, so Set, Merge and SaveFile work on the object alone and
 * cannot change an overridden read.
 */
#include "base/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/JsonDump.h"
#include "base/Log.h"

namespace base {
namespace {

// An empty key gives no parts, and a trailing dot adds none: "a." gives just "a", while "a..b"
// gives "a", "" and "b".
std::vector<std::string> SplitDotted(const std::string& dottedKey) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(dottedKey);
    while (std::getline(in, part, '.')) {
        parts.push_back(part);
    }
    return parts;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values, which a plain char above 0x7F can be, hence
        // the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::optional<long long> ParseInt(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" stops at the x and is refused, as are "+5" and " 5".
    // A number too large for long long sets the error code.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDouble(const std::string& text) {
    // strtod skips leading blanks, so the end check below would let " 1.5" through without this
    // test.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(const std::string& text) {
    std::string word = Lower(text);
    if (word == "1" || word == "true" || word == "yes" || word == "on") {
        return true;
    }
    if (word == "0" || word == "false" || word == "no" || word == "off") {
        return false;
    }
    return std::nullopt;
}

// The value under the key as text: strings as they are, numbers and booleans in JSON form.
std::optional<std::string> AsText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean()) {
        return DumpJson(value);
    }
    return std::nullopt;
}

}  // namespace

bool Settings::LoadFile(const std::filesystem::path& file) {
    // Emptied before anything can fail, so a missing or bad file also drops values from an earlier
    // load, Merge or Set.
    values_ = nlohmann::json::object();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(">>>>>settings: cannot read " + file.string());
        return false;
    }
    // With exceptions off, malformed input comes back as a discarded value. A valid array or bare
    // number is refused too, because keys are looked up by member name.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error(">>>>>settings: " + file.string() + " is not a JSON object; using no settings");
        return false;
    }
    values_ = std::move(parsed);
    return true;
}

void Settings::Merge(const nlohmann::json& values) {
    if (!values.is_object()) {
        Log::Error(">>>>>settings: only an object can be merged");
        return;
    }
    // A merge patch goes into nested objects: merging {"server":{"port":1}} keeps an existing
    // server.url. A null in the patch removes the key, and arrays are replaced whole.
    values_.merge_patch(values);
}

// Walks down one part at a time and gives up at the first missing name or non-object. An empty key
// returns the root. The pointer leads into values_, so it must not be kept across a change to the
// settings. A stored JSON null counts as found.
const nlohmann::json* Settings::Find(const std::string& dottedKey) const {
    const nlohmann::json* node = &values_;
    for (const std::string& part : SplitDotted(dottedKey)) {
        if (!node->is_object()) {
            return nullptr;
        }
        auto found = node->find(part);
        if (found == node->end()) {
            return nullptr;
        }
        node = &*found;
    }
    return node;
}

std::optional<std::string> Settings::FromEnvironment(const std::string& dottedKey) const {
    // A variable set to an empty text still counts as an override; only an unset one lets the
    // object answer.
    if (const char* value = std::getenv(EnvironmentName(dottedKey, environmentPrefix_).c_str())) {
        return std::string(value);
    }
    return std::nullopt;
}

std::optional<std::string> Settings::GetString(const std::string& dottedKey) const {
    if (auto fromEnvironment = FromEnvironment(dottedKey)) {
        return fromEnvironment;
    }
    const nlohmann::json* value = Find(dottedKey);
    // An object, array or null under the key gives nothing here, so the getters built on this use
    // their fallback without logging.
    return value ? AsText(*value) : std::nullopt;
}

std::optional<std::string> Settings::FindText(const std::string& dottedKey) const {
    if (auto fromEnvironment = FromEnvironment(dottedKey)) {
        return fromEnvironment;
    }
    const nlohmann::json* value = Find(dottedKey);
    if (!value) {
        return std::nullopt;
    }
    // Unlike GetString, this refuses numbers, booleans and null from the object. A variable is
    // text already and needs no such check.
    if (!value->is_string()) {
        throw SettingsError("\"" + dottedKey + "\" must be a text");
    }
    return value->get<std::string>();
}

std::optional<long long> Settings::FindWholeNumber(const std::string& dottedKey) const {
    std::optional<std::string> text = FromEnvironment(dottedKey);
    if (!text) {
        const nlohmann::json* value = Find(dottedKey);
        if (!value) {
            return std::nullopt;
        }
        // Other kinds leave the text empty, which leads to the throw below, as does a fraction
        // such as 2.5, whose text ParseInt does not consume fully.
        text = value->is_string() || value->is_number() ? AsText(*value) : std::nullopt;
    }
    auto parsed = text ? ParseInt(*text) : std::nullopt;
    if (!parsed) {
        throw SettingsError("\"" + dottedKey + "\" must be a whole number");
    }
    return parsed;
}

std::string Settings::GetString(const std::string& dottedKey, const std::string& fallback) const {
    return GetString(dottedKey).value_or(fallback);
}

long long Settings::GetInt(const std::string& dottedKey, long long fallback) const {
    try {
        // An absent key takes the fallback silently, a bad value takes it with a log line. A bad
        // variable does not fall through to the object's value.
        return FindWholeNumber(dottedKey).value_or(fallback);
    } catch (const SettingsError&) {
        Log::Error(">>>>>settings: " + dottedKey + " is not a whole number");
        return fallback;
    }
}

double Settings::GetDouble(const std::string& dottedKey, double fallback) const {
    std::optional<std::string> text = GetString(dottedKey);
    if (!text) {
        return fallback;
    }
    if (auto parsed = ParseDouble(*text)) {
        return *parsed;
    }
    Log::Error(">>>>>settings: " + dottedKey + " is not a number");
    return fallback;
}

bool Settings::GetBool(const std::string& dottedKey, bool fallback) const {
    std::optional<std::string> text = GetString(dottedKey);
    if (!text) {
        return fallback;
    }
    // A JSON 1 or 0 arrives as text and is accepted like true or false; 2 is logged and gives the
    // fallback.
    if (auto parsed = ParseBool(*text)) {
        return *parsed;
    }
    Log::Error(">>>>>settings: " + dottedKey + " is not a yes/no value");
    return fallback;
}

void Settings::Set(const std::string& dottedKey, nlohmann::json value) {
    nlohmann::json* node = &values_;
    std::vector<std::string> parts = SplitDotted(dottedKey);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Whatever stands in the way is replaced: if "server" holds a text, setting "server.url"
        // discards that text.
        if (!node->is_object()) {
            *node = nlohmann::json::object();
        }
        // Indexing adds a missing member as null, which the next turn makes an object. On an empty
        // object, "a.b" thus creates "a", then "b" inside it. An empty key skips the loop and
        // replaces the whole tree.
        node = &(*node)[parts[i]];
    }
    *node = std::move(value);
}

bool Settings::SaveFile(const std::filesystem::path& file, IfExists ifExists) const {
    if (!WriteFileAtomically(file, DumpJson(values_, 2) + "\n", 0600, {.ifExists = ifExists})) {
        Log::Error(">>>>>settings: cannot write " + file.string());
        return false;
    }
    return true;
}

std::string Settings::EnvironmentName(const std::string& dottedKey, std::string_view prefix) {
    std::string name(prefix);
    for (char c : dottedKey) {
        // "server.max-age" becomes SERVER_MAX_AGE after the prefix. Dots and dashes both map to an
        // underscore, so "a.b" and "a-b" share one variable.
        name.push_back(c == '.' || c == '-' ? '_'
                                            : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return name;
}

}  // namespace base
