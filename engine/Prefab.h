#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// Ready-made object trees: named factories ("effects/coin_s") and copies of
// existing trees. A new tree is put together while inactive and then moved
// under its parent, so its components awake once, already in place.
class Prefab {
public:
    // Fills the root of a new tree (named after the last part of the path) with
    // its components and children.
    using Factory = std::function<void(GameObject& root)>;
    // Adds to `target` a copy of `original`.
    using ComponentCopier = std::function<void(const Component& original, GameObject& target)>;

    static void Register(std::string path, Factory factory);
    static void Unregister(std::string_view path);
    static bool Exists(std::string_view path);

    // A new tree from the factory registered under path, as the last child of
    // parent; nullptr (and a log line) when no factory has that path.
    static GameObject* Instantiate(std::string_view path, GameObject& parent);
    // A new tree from the factory, as the last child of parent.
    static GameObject& Build(const Factory& factory, std::string name, GameObject& parent);

    // A copy of original's subtree (names, placement, active flags, children and
    // every component whose type has a copier) as the last child of parent.
    // Components without a copier are left out of the copy.
    static GameObject& Clone(const GameObject& original, GameObject& parent);

    template <class T>
    static void RegisterCopier(std::function<void(const T& original, GameObject& target)> copy) {
        static_assert(std::is_base_of_v<Component, T>);
        SetCopier(typeid(T), [copy = std::move(copy)](const Component& original, GameObject& target) {
            copy(static_cast<const T&>(original), target);
        });
    }

private:
    static void SetCopier(std::type_index type, ComponentCopier copier);
};

}  // namespace engine
