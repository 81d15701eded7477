#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine::ui {

// The errors of one layout file, each naming the file and the JSON path.
class LoadErrors {
public:
    explicit LoadErrors(std::string file) : file_(std::move(file)) {}
    const std::string& File() const { return file_; }
    void Add(std::string_view jsonPath, std::string_view message);
    const std::vector<std::string>& All() const { return errors_; }

private:
    std::string file_;
    std::vector<std::string> errors_;
};

// Reads the properties of one JSON object (a widget or a node). Each getter
// returns nothing when the key is absent; a value of the wrong kind is an
// error and reads as absent. Keys nobody asked for are reported by
// ReportUnused(), so a misspelt property does not pass in silence. Links are
// paths to other objects, resolved once the whole tree exists.
class PropertyReader {
public:
    using LinkResolver = std::function<void(GameObject& target)>;
    struct Link {
        Handle<GameObject> from;
        std::string path;
        std::string jsonPath;
        LinkResolver resolve;
    };

    PropertyReader(const nlohmann::json& object, std::string jsonPath, LoadErrors& errors, std::vector<Link>& links);

    const std::string& JsonPath() const { return jsonPath_; }
    bool Has(std::string_view key) const { return object_.contains(key); }
    void Error(std::string_view key, std::string_view message);

    std::optional<bool> Bool(std::string_view key);
    std::optional<float> Float(std::string_view key);
    std::optional<int> Int(std::string_view key);
    std::optional<std::string> String(std::string_view key);
    // [x, y], or a single number for both when allowed.
    std::optional<Vec2> Pair(std::string_view key, bool allowSingle = false);
    // A list of exactly n numbers (or one number for all n when allowed).
    std::optional<std::vector<float>> Numbers(std::string_view key, std::size_t n, bool allowSingle = false);
    // "#RRGGBB", "#RRGGBBAA", a colour name, or [r, g, b(, a)] in 0..1.
    std::optional<Color> ColorValue(std::string_view key);
    // The raw value, for free-form data.
    const nlohmann::json* Raw(std::string_view key);

    template <class E>
    std::optional<E> Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names) {
        auto text = String(key);
        if (!text) {
            return std::nullopt;
        }
        std::string known;
        for (const auto& [name, value] : names) {
            if (*text == name) {
                return value;
            }
            known += known.empty() ? std::string(name) : ", " + std::string(name);
        }
        Error(key, "unknown value \"" + *text + "\" (expected one of " + known + ")");
        return std::nullopt;
    }

    // A path from `from` to another object; `resolve` runs once the tree is built.
    void LinkTo(std::string_view key, GameObject& from, LinkResolver resolve);

    // Marks a key as read without reading it.
    void Skip(std::string_view key) { used_.insert(std::string(key)); }
    void ReportUnused();

private:
    const nlohmann::json* Take(std::string_view key);

    const nlohmann::json& object_;
    std::string jsonPath_;
    LoadErrors& errors_;
    std::vector<Link>& links_;
    std::set<std::string, std::less<>> used_;
};

}  // namespace engine::ui
