/*
 * Builds object trees from two process-wide tables, one of factories by path and one of copiers by
 * component type. Instantiate and Build fill a root through a factory, Clone fills one through
 * CopyInto, and all of them end in BuildDetached, which moves the finished tree to its parent.
 */
#include "engine/Prefab.h"

#include <map>
#include <unordered_map>

#include "engine/Log.h"

namespace engine {
namespace {

std::map<std::string, Prefab::Factory, std::less<>>& Factories() {
    // Built on the first call, so a registration made during static initialisation elsewhere finds
    // the table ready. std::less<> lets a string_view be looked up without making a string.
    static std::map<std::string, Prefab::Factory, std::less<>> factories;
    return factories;
}

std::unordered_map<std::type_index, Prefab::ComponentCopier>& Copiers() {
    static std::unordered_map<std::type_index, Prefab::ComponentCopier> copiers;
    return copiers;
}

// "effects/coin_s" gives "coin_s"; a path without a slash comes back whole.
std::string LastPathPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void CopyInto(const GameObject& original, GameObject& copy) {
    copy.Local() = original.Local();
    copy.SetActive(original.ActiveSelf());
    for (const auto& component : original.Components()) {
        // The match is on the exact type: a copier registered for a base class is not used for a
        // class derived from it.
        auto copier = Copiers().find(typeid(*component));
        if (copier != Copiers().end()) {
            copier->second(*component, copy);
        }
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        const GameObject& child = original.Child(i);
        if (!child.IsDestroyPending()) {
            CopyInto(child, copy.CreateChild(child.Name()));
        }
    }
}

// Builds under an inactive holder, so nothing awakes before the tree is in place.
GameObject& BuildDetached(std::string name, const std::function<void(GameObject&)>& fill, GameObject& parent) {
    GameObject holder("prefab holder");
    holder.SetActive(false);
    GameObject& root = holder.CreateChild(std::move(name));
    fill(root);
    // A detached root would count as active on its own: keep it switched off
    // until it sits under its parent.
    bool active = root.ActiveSelf();
    root.SetActive(false);
    parent.AdoptChild(holder.DetachChild(root));
    // Puts back the flag that fill left, so a root switched off by its factory stays off.
    root.SetActive(active);
    return root;
}

}  // namespace

// Registering a path again replaces its factory.
void Prefab::Register(std::string path, Factory factory) { Factories()[std::move(path)] = std::move(factory); }

void Prefab::Unregister(std::string_view path) {
    if (auto it = Factories().find(path); it != Factories().end()) {
        Factories().erase(it);
    }
}

bool Prefab::Exists(std::string_view path) { return Factories().find(path) != Factories().end(); }

GameObject* Prefab::Instantiate(std::string_view path, GameObject& parent) {
    auto it = Factories().find(path);
    if (it == Factories().end()) {
        Log::Error(">>>>>Prefab not found: " + std::string(path));
        return nullptr;
    }
    // Copy the factory: it may register other prefabs while it runs.
    Factory factory = it->second;
    return &Build(factory, LastPathPart(path), parent);
}

GameObject& Prefab::Build(const Factory& factory, std::string name, GameObject& parent) {
    return BuildDetached(std::move(name), [&](GameObject& root) {
        if (factory) {
            factory(root);
        }
    }, parent);
}

GameObject& Prefab::Clone(const GameObject& original, GameObject& parent) {
    // The copy joins parent only after CopyInto has finished, so parent may lie inside original
    // without the walk running into its own copy.
    return BuildDetached(original.Name(), [&](GameObject& root) { CopyInto(original, root); }, parent);
}

void Prefab::SetCopier(std::type_index type, ComponentCopier copier) { Copiers()[type] = std::move(copier); }

}  // namespace engine
