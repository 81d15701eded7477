#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace engine {

// A named node of the object tree. It owns its children and its components;
// the parent pointer is non-owning. Destroy() is deferred to the end of the
// frame (FlushDestroyed); afterwards every handle to the object, its children
// and their components reads as gone.
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& Local() { return transform_; }
    const Transform& Local() const { return transform_; }

    // --- tree ---
    GameObject* Parent() const { return parent_; }
    GameObject& CreateChild(std::string name);
    // Takes ownership of child and appends it (or inserts it at index).
    GameObject& AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    // Gives up ownership of a direct child.
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    // Moves this object under another parent, which then owns it.
    void SetParent(GameObject& newParent);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_[index]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // The first direct child with that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    // Direct children first, then each child's subtree in child order.
    GameObject* FindInChildren(std::string_view name) const;
    // A path of direct-child names separated by "/", e.g. "img_bg/btn_confirm".
    GameObject* FindPath(std::string_view path) const;
    // The names from the root down to this object, joined by "/".
    std::string PathFromRoot() const;

    // --- active state ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->destroyPending_) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyPending_) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // This object first, then its subtree depth-first.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (auto* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- life ---
    Handle<GameObject> GetHandle() { return Handle<GameObject>(this, life_); }
    // Deferred: the object leaves the tree at the next FlushDestroyed().
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }
    // Destroys everything marked so far (the engine calls this at the end of each frame).
    static void FlushDestroyed();

    // Visits every object of the subtree in draw order (self, then children).
    template <class F>
    void VisitSubtree(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->VisitSubtree(visit);
        }
    }

private:
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void RemoveComponentNow(Component& component);
    // Delivers Awake/OnEnable or OnDisable after a change of hierarchy activity.
    void PropagateActivation(bool nowActive);
    static void Activate(Component& component);
    static void Deactivate(Component& component);
    // Runs OnDisable/OnDestroy for the whole subtree and kills every handle.
    void TearDown();

    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool tornDown_ = false;
};

}  // namespace engine
