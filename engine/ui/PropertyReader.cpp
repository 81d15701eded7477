/*
 * Reads one JSON object of a layout into typed values and collects what is wrong with it as text
 * instead of throwing. The typed getters go through Take(), which also notes the key as used, and
 * ReportUnused() compares those notes with the keys present, so it has to run after the last
 * getter. Errors and links go into lists owned by the caller; links are only recorded here,
 * because their targets may not be built yet.
 */
#include "engine/ui/PropertyReader.h"

#include "engine/render/RichText.h"

namespace engine::ui {

// An empty path stands for the root of the document and is written as "/", so a line reads like
// "menu.json: /: message".
void LoadErrors::Add(std::string_view jsonPath, std::string_view message) {
    std::string line = file_;
    line += ": ";
    line += jsonPath.empty() ? "/" : jsonPath;
    line += ": ";
    line += message;
    errors_.push_back(std::move(line));
}

// The object, the error list and the link list are held by reference, so they must outlive the
// reader.
PropertyReader::PropertyReader(const nlohmann::json& object, std::string jsonPath, LoadErrors& errors,
                               std::vector<Link>& links)
    : object_(object), jsonPath_(std::move(jsonPath)), errors_(errors), links_(links) {}

void PropertyReader::Error(std::string_view key, std::string_view message) {
    errors_.Add(jsonPath_ + "/" + std::string(key), message);
}

// The key is noted before the lookup, so asking for an absent key is harmless and a value of the
// wrong kind is not reported a second time as unknown. The returned pointer leads into object_
// itself.
const nlohmann::json* PropertyReader::Take(std::string_view key) {
    used_.insert(std::string(key));
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

const nlohmann::json* PropertyReader::Raw(std::string_view key) { return Take(key); }

std::optional<bool> PropertyReader::Bool(std::string_view key) {
    const auto* value = Take(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        Error(key, "expected true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<float> PropertyReader::Float(std::string_view key) {
    const auto* value = Take(key);
    if (!value) {
        return std::nullopt;
    }
    // Whole numbers pass too: 2 and 2.5 are both accepted.
    if (!value->is_number()) {
        Error(key, "expected a number");
        return std::nullopt;
    }
    return static_cast<float>(value->get<double>());
}

std::optional<int> PropertyReader::Int(std::string_view key) {
    const auto* value = Take(key);
    if (!value) {
        return std::nullopt;
    }
    // The test is on the JSON kind, not the value: 2 is accepted, while 2.0 is a floating-point
    // number and is refused.
    if (!value->is_number_integer()) {
        Error(key, "expected a whole number");
        return std::nullopt;
    }
    return static_cast<int>(value->get<long long>());
}

std::optional<std::string> PropertyReader::String(std::string_view key) {
    const auto* value = Take(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Error(key, "expected a string");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::vector<float>> PropertyReader::Numbers(std::string_view key, std::size_t n, bool allowSingle) {
    const auto* value = Take(key);
    if (!value) {
        return std::nullopt;
    }
    if (allowSingle && value->is_number()) {
        // The one number fills all the places: 3 with n = 4 gives 3, 3, 3, 3.
        return std::vector<float>(n, static_cast<float>(value->get<double>()));
    }
    bool ok = value->is_array() && value->size() == n;
    // The loop stops as soon as ok is false, so a value that is no array or has the wrong length
    // is never indexed.
    for (std::size_t i = 0; ok && i < n; ++i) {
        ok = (*value)[i].is_number();
    }
    if (!ok) {
        Error(key, "expected a list of " + std::to_string(n) + " numbers" + (allowSingle ? " or one number" : ""));
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (const auto& item : *value) {
        numbers.push_back(static_cast<float>(item.get<double>()));
    }
    return numbers;
}

std::optional<Vec2> PropertyReader::Pair(std::string_view key, bool allowSingle) {
    auto numbers = Numbers(key, 2, allowSingle);
    if (!numbers) {
        return std::nullopt;
    }
    // Numbers() returns exactly two entries or nothing, so both indexes exist.
    return Vec2{(*numbers)[0], (*numbers)[1]};
}

// A string that is no colour, a list of the wrong length and a list with a non-number all fall
// through to the same error at the end.
std::optional<Color> PropertyReader::ColorValue(std::string_view key) {
    const auto* value = Take(key);
    if (!value) {
        return std::nullopt;
    }
    if (value->is_string()) {
        if (auto color = ParseHtmlColor(value->get<std::string>())) {
            return color;
        }
    } else if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
        bool numbers = true;
        for (const auto& item : *value) {
            numbers = numbers && item.is_number();
        }
        if (numbers) {
            auto at = [&](std::size_t i) { return static_cast<float>((*value)[i].get<double>()); };
            // Three numbers leave the alpha at 1, so [1, 0.5, 0] is opaque.
            return Color{at(0), at(1), at(2), value->size() == 4 ? at(3) : 1.0f};
        }
    }
    Error(key, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name, or [r, g, b, a] in 0..1)");
    return std::nullopt;
}

void PropertyReader::LinkTo(std::string_view key, GameObject& from, LinkResolver resolve) {
    auto path = String(key);
    if (!path) {
        return;
    }
    // The owner is kept as a handle and the JSON path goes along, so a link can still be traced to
    // its property after this reader is gone.
    links_.push_back({from.GetHandle(), *path, jsonPath_ + "/" + std::string(key), std::move(resolve)});
}

void PropertyReader::ReportUnused() {
    // items() on a JSON array would yield its indexes as keys, and each would be reported as an
    // unknown property.
    if (!object_.is_object()) {
        return;
    }
    for (const auto& item : object_.items()) {
        if (used_.find(item.key()) == used_.end()) {
            errors_.Add(jsonPath_ + "/" + item.key(), "unknown property \"" + item.key() + "\"");
        }
    }
}

}  // namespace engine::ui
