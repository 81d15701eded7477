#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {

// A widget's reference to another object (a button's target graphic, a
// toggle's check, a scroll view's content). When a widget is copied with its
// tree (Prefab::Clone), a link into the copied subtree is kept as a path and
// finds the matching object of the copy when the copy awakes; a link outside
// it keeps pointing at the same object.
class ObjectLink {
public:
    void Set(GameObject* object) {
        object_ = object ? object->GetHandle() : Handle<GameObject>();
        pendingPath_.clear();
    }
    GameObject* Get() const { return object_.Get(); }
    // Set to something (or waiting for a copy to resolve).
    bool IsSet() const { return !object_.IsEmpty() || !pendingPath_.empty(); }

    // Takes the other widget's link as seen from its owner.
    void CopyFrom(const ObjectLink& other, const GameObject& otherOwner);
    // Finds a copied link's object under the new owner; true when it changed.
    bool Resolve(GameObject& owner);

private:
    Handle<GameObject> object_;
    std::string pendingPath_;  // from the owner, "." for the owner itself
};

}  // namespace engine::ui
