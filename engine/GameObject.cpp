/*
 * Keeps a tree of owned nodes and tells their components when to wake, switch on or off, and die.
 * SetActive, AdoptChild and DetachChild compare ActiveInHierarchy before and after the change and
 * pass a difference to PropagateActivation, which calls Activate or Deactivate for each affected
 * component. Two component flags keep the hooks in order: awoken_ limits Awake to one call and
 * gates OnDestroy, while enabledCalled_ pairs each OnDisable with an earlier OnEnable. Destroy
 * just queues a handle in a process-wide list; FlushDestroyed later runs the last hooks and
 * removes the object. Nothing here locks, so calls belong on one thread.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {

// Holds handles rather than pointers: an object that dies before its turn, say along with its
// parent, reads as null in the flush and is skipped.
std::vector<Handle<GameObject>>& PendingObjects() {
    static std::vector<Handle<GameObject>> pending;
    return pending;
}

std::vector<Handle<Component>>& PendingComponents() {
    static std::vector<Handle<Component>> pending;
    return pending;
}

}  // namespace

// ---- Component ----

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag is kept even while the object is inactive or the component has not awoken; Activate
    // reads it later and calls OnEnable then.
    enabled_ = enabled;
    if (!owner_ || !owner_->ActiveInHierarchy() || !awoken_) {
        return;
    }
    if (enabled && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable sees the pair as open
        // and runs OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::Destroy() {
    if (destroyPending_) {
        return;
    }
    destroyPending_ = true;
    PendingComponents().push_back(GetHandle());
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() { TearDown(); }

GameObject& GameObject::CreateChild(std::string name) {
    return AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    GameObject& ref = *child;
    // Must be read before parent_ changes. A parentless child counts by its own flag alone, so
    // adopting an active one under an inactive parent turns true into false and delivers
    // OnDisable.
    bool wasActive = child->ActiveInHierarchy();
    child->parent_ = this;
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    bool nowActive = ref.ActiveInHierarchy();
    if (wasActive != nowActive) {
        ref.PropagateActivation(nowActive);
    }
    return ref;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<GameObject>& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    bool wasActive = child.ActiveInHierarchy();
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    // From here the child counts by its own flag, so one that was inactive just because of an
    // ancestor becomes active and gets its hooks.
    owned->parent_ = nullptr;
    if (wasActive != owned->ActiveInHierarchy()) {
        owned->PropagateActivation(owned->ActiveInHierarchy());
    }
    return owned;
}

void GameObject::SetParent(GameObject& newParent) {
    if (parent_ == &newParent) {
        return;
    }
    // Starting at newParent itself also catches an object being given to itself. A cycle would
    // make upward walks such as ActiveInHierarchy run forever.
    for (GameObject* up = &newParent; up; up = up->parent_) {
        if (up == this) {
            Log::Error(">>>>>SetParent refused: an object cannot become its own descendant");
            return;
        }
    }
    if (!parent_) {
        Log::Error(">>>>>SetParent refused: a root object is owned outside the tree");
        return;
    }
    // Hooks can fire in either step: from an inactive parent to an active one, the detach delivers
    // OnEnable and the adoption then sees no change.
    auto owned = parent_->DetachChild(*this);
    newParent.AdoptChild(std::move(owned));
}

int GameObject::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    int current = SiblingIndex();
    // This object is in the list itself, so the upper bound is at least 0, as clamp requires.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) {
        return;
    }
    auto owned = std::move(siblings[current]);
    // The index means the final position because the insert follows the erase: moving A to 2 in A
    // B C D gives B C D, then B C A D.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void GameObject::SetAsLastSibling() {
    if (parent_) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        // Skipping marked children lets a replacement of the same name be found before the flush.
        if (child->name_ == name && !child->destroyPending_) {
            return child.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindInChildren(std::string_view name) const {
    if (auto* direct = FindChild(name)) {
        return direct;
    }
    for (const auto& child : children_) {
        if (auto* deep = child->FindInChildren(name)) {
            return deep;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // For "img_bg/btn_confirm" the first pass takes "img_bg" and leaves "btn_confirm"; the
        // second finds no slash and leaves nothing. Empty parts are skipped, so "/a//b/" equals
        // "a/b", and an empty path yields this object.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        current = current->FindChild(part);
        if (!current) {
            return nullptr;
        }
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::PathFromRoot() const {
    std::string path = name_;
    for (const GameObject* up = parent_; up; up = up->parent_) {
        path = up->name_ + "/" + path;
    }
    return path;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* node = this; node; node = node->parent_) {
        if (!node->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Under an inactive ancestor both readings are false, so just the flag changes and no hook
    // runs.
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) {
        PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    // The component is already owned and stored, so Awake can use its owner. On an inactive
    // object, Awake waits for the first activation.
    if (ActiveInHierarchy() && !tornDown_) {
        Activate(ref);
    }
}

void GameObject::Activate(Component& component) {
    auto handle = component.GetHandle();
    if (!component.awoken_) {
        component.awoken_ = true;
        component.Awake();
        // Awake may have destroyed the component, so the handle is tested before the component's
        // memory is touched again.
        if (!handle || component.destroyPending_) {
            return;
        }
    }
    // Awake may also have deactivated the object, or already triggered OnEnable itself; both are
    // checked again here.
    if (component.enabled_ && !component.enabledCalled_ && component.owner_->ActiveInHierarchy()) {
        component.enabledCalled_ = true;
        component.OnEnable();
    }
}

void GameObject::Deactivate(Component& component) {
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Hooks may change the tree, so walk a snapshot of handles.
    std::vector<Handle<Component>> affected;
    // The object whose flag changed counts whatever its own flag now says; below
    // it, a child that is inactive itself was not active before and stays so.
    VisitSubtree([&](GameObject& node) {
        if (&node == this || node.activeSelf_) {
            for (auto& component : node.components_) {
                affected.push_back(component->GetHandle());
            }
        }
    });
    for (auto& handle : affected) {
        Component* component = handle.Get();
        if (!component || component->destroyPending_) {
            continue;
        }
        // The snapshot can include an object below an inactive child, because its own flag is set;
        // this check keeps it asleep. It also covers objects that an earlier hook switched off.
        // When deactivating, enabledCalled_ makes such entries harmless no-ops.
        if (nowActive && component->owner_->ActiveInHierarchy()) {
            Activate(*component);
        } else if (!nowActive) {
            Deactivate(*component);
        }
    }
}

void GameObject::Destroy() {
    if (destroyPending_) {
        return;
    }
    destroyPending_ = true;
    PendingObjects().push_back(GetHandle());
}

void GameObject::RemoveComponentNow(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it == components_.end()) {
        return;
    }
    // Out of the list before its hooks run, so GetComponent no longer finds it, while this pointer
    // keeps it alive until the function returns.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    Deactivate(*owned);
    if (owned->awoken_) {
        owned->OnDestroy();
    }
    owned->life_->alive = false;
}

void GameObject::TearDown() {
    if (tornDown_) {
        return;
    }
    // FlushDestroyed tears an object down and its destructor calls this again; the flag makes the
    // second call do nothing.
    tornDown_ = true;
    for (auto& child : children_) {
        child->TearDown();
    }
    // All components get OnDisable before the first OnDestroy, and each handle stays valid through
    // its own OnDestroy.
    for (auto& component : components_) {
        Deactivate(*component);
    }
    for (auto& component : components_) {
        if (component->awoken_) {
            component->OnDestroy();
        }
        component->life_->alive = false;
    }
    life_->alive = false;
}

void GameObject::FlushDestroyed() {
    // Destroying may mark more objects (OnDestroy hooks); loop until quiet.
    while (!PendingObjects().empty() || !PendingComponents().empty()) {
        // Taking the list first lets hooks queue more entries without disturbing this loop; the
        // while condition picks those up.
        auto components = std::move(PendingComponents());
        PendingComponents().clear();
        for (auto& handle : components) {
            if (Component* component = handle.Get()) {
                component->owner_->RemoveComponentNow(*component);
            }
        }
        auto objects = std::move(PendingObjects());
        PendingObjects().clear();
        for (auto& handle : objects) {
            GameObject* object = handle.Get();
            if (!object) {
                continue;
            }
            // Runs before the detach so that the handles are already dead: if DetachChild sees the
            // object become active, no component is woken.
            object->TearDown();
            if (object->parent_) {
                auto owned = object->parent_->DetachChild(*object);
                owned.reset();
            }
        }
    }
}

}  // namespace engine
