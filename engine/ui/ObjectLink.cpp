/*
 * Carries an object reference across a copy: CopyFrom stores a target inside the copied subtree as
 * a path, and Resolve looks that path up under the new owner.
 */
#include "engine/ui/ObjectLink.h"

namespace engine::ui {

void ObjectLink::CopyFrom(const ObjectLink& other, const GameObject& otherOwner) {
    GameObject* target = other.Get();
    if (!target) {
        object_ = {};
        pendingPath_ = other.pendingPath_;
        return;
    }
    std::string path;
    // Climbs from the target, putting names in front: "text" inside "box" gives "box/text", and
    // the owner itself gives ".".
    for (const GameObject* node = target; node; node = node->Parent()) {
        if (node == &otherOwner) {
            object_ = {};
            pendingPath_ = path.empty() ? "." : path;
            return;
        }
        path = path.empty() ? node->Name() : node->Name() + "/" + path;
    }
    // Outside the copied subtree: the copy shares it.
    object_ = other.object_;
    pendingPath_.clear();
}

bool ObjectLink::Resolve(GameObject& owner) {
    if (pendingPath_.empty()) {
        return false;
    }
    GameObject* found = pendingPath_ == "." ? &owner : owner.FindPath(pendingPath_);
    // Cleared even if nothing is found, so a path is tried once.
    pendingPath_.clear();
    object_ = found ? found->GetHandle() : Handle<GameObject>();
    return true;
}

}  // namespace engine::ui
