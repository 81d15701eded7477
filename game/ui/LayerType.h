#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace game {

// How a panel stacks among its siblings when it opens.
enum class LayerType {
    mutipleTop = 0,  // drawn on top while open, back to its own sibling place when closed
    singleton = 1,   // opening it closes every other open singleton panel
    mutiple = 2,     // no stacking action
};

// How a panel is shown and hidden.
enum class CloseType {
    normal = 0,       // jumps in and out
    moveToRight = 1,  // slides horizontally
    alpha = 2,        // fades its alpha group
};

// A layout's "panel" entry names them by name ("singleton") or by number (1).
std::optional<LayerType> LayerTypeFromJson(const nlohmann::json& value);
std::optional<CloseType> CloseTypeFromJson(const nlohmann::json& value);
std::string_view LayerTypeName(LayerType type);
std::string_view CloseTypeName(CloseType type);

}  // namespace game
