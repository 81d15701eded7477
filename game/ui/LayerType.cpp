/*
 * Converts the two panel enums to and from the names or numbers used in layout data. Both parsers
 * share one template, which returns nothing for unknown input, so the caller chooses the default.
 */
#include "game/ui/LayerType.h"

#include <array>
#include <string>

namespace game {
namespace {

template <class E, std::size_t N>
std::optional<E> FromJson(const nlohmann::json& value, const std::array<std::string_view, N>& names) {
    if (value.is_number_integer()) {
        auto index = value.get<long long>();
        // With three names, 0 to 2 are accepted, while 3 or -1 gives no value.
        if (index >= 0 && static_cast<std::size_t>(index) < N) {
            return static_cast<E>(index);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == text) {
                return static_cast<E>(i);
            }
        }
    }
    return std::nullopt;
}

// The position in each table is the enum's number, so the order must match the enum declarations.
constexpr std::array<std::string_view, 3> kLayerNames{"mutipleTop", "singleton", "mutiple"};
constexpr std::array<std::string_view, 3> kCloseNames{"normal", "moveToRight", "alpha"};

}  // namespace

std::optional<LayerType> LayerTypeFromJson(const nlohmann::json& value) {
    return FromJson<LayerType>(value, kLayerNames);
}

std::optional<CloseType> CloseTypeFromJson(const nlohmann::json& value) {
    return FromJson<CloseType>(value, kCloseNames);
}

std::string_view LayerTypeName(LayerType type) {
    // Indexes without a range check, so the value must be a declared one.
    return kLayerNames[static_cast<std::size_t>(type)];
}

std::string_view CloseTypeName(CloseType type) {
    return kCloseNames[static_cast<std::size_t>(type)];
}

}  // namespace game
