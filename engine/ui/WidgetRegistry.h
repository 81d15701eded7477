#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/PropertyReader.h"

namespace engine::ui {

// Widget kinds a layout file may name: "kind" → a reader that adds the
// component to the object and applies the properties it reads. The built-in
// widgets are always there; a game may add its own kinds.
class WidgetRegistry {
public:
    using Reader = std::function<void(GameObject& object, PropertyReader& properties)>;

    static void Register(std::string kind, Reader reader);
    static void Unregister(std::string_view kind);
    // The reader of that kind, or nullptr.
    static const Reader* Find(std::string_view kind);
    static std::vector<std::string> Kinds();
};

// Adds the built-in kinds (the registry calls this itself on first use).
void RegisterBuiltinWidgets();

}  // namespace engine::ui
