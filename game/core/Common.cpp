/*
 * Finds, copies and attaches objects in the engine's tree. The copying functions all end in the
 * overload that takes a parent, which hands the path to engine::Prefab; the others choose the
 * parent or adjust the copy afterwards. A null result passes through unchanged, so callers test
 * the pointer once at the end.
 */
#include "game/core/Common.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "game/core/Debuger.h"

namespace game::Common {

engine::GameObject* FindByName(const engine::GameObject& parent, std::string_view name) {
    return parent.FindChild(name);
}

engine::GameObject* FindByNameInAllChildren(const engine::GameObject& parent, std::string_view name) {
    return parent.FindInChildren(name);
}

engine::GameObject* CopyByPath(std::string_view path) {
    auto* engine = engine::Engine::Current();
    if (!engine) {
        Debuger::LogError(">>>>>CopyByPath: no scene to put a copy of " + std::string(path) + " in");
        return nullptr;
    }
    return CopyByPath(path, engine->SceneRoot());
}

engine::GameObject* CopyByPath(std::string_view path, engine::GameObject& parent) {
    return engine::Prefab::Instantiate(path, parent);
}

engine::GameObject* CopyByPath(std::string_view path, engine::Vec3 position, float rotationZ,
                               engine::GameObject& parent) {
    engine::GameObject* copy = CopyByPath(path, parent);
    // A failed copy skips the placement and goes back to the caller as nullptr.
    if (copy) {
        copy->Local().localPosition = position;
        copy->Local().localRotationZ = rotationZ;
    }
    return copy;
}

void AddChild(engine::GameObject& parent, engine::GameObject& child, bool layerFollowParent) {
    child.SetParent(parent);
    // SetParent reports no result here, so the parent is compared afterwards. After a refusal the
    // child keeps its old scale, rotation, position and layer.
    if (child.Parent() != &parent) {
        return;  // refused (and logged) by the tree
    }
    child.Local().localScale = {1, 1, 1};
    child.Local().localRotationZ = 0;
    child.Local().localPosition = {};
    if (layerFollowParent) {
        child.Local().layer = parent.Local().layer;
    }
}

engine::GameObject* InstantiateDump(std::string_view path, engine::GameObject& parent, bool layerFollowParent) {
    engine::GameObject* copy = CopyByPath(path, parent);
    if (copy) {
        // The copy already hangs under parent; AddChild is called for its other effect, replacing
        // the packaged scale, rotation and position with neutral ones and, if asked, the layer.
        AddChild(parent, *copy, layerFollowParent);
    }
    return copy;
}

std::chrono::sys_seconds ConvertFromUnixTimestamp(std::int64_t seconds) {
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

}  // namespace game::Common
