#pragma once

#include <memory>

#include "engine/Handle.h"

namespace engine {

class GameObject;

// Behaviour attached to a GameObject. The engine calls the hooks:
//   Awake      once, when the component first finds its object active in the hierarchy
//   OnEnable   each time it becomes active and enabled (after Awake)
//   Start      once, before its first Update
//   Update / FixedUpdate / LateUpdate  while active and enabled
//   OnDisable  when it stops being active and enabled
//   OnDestroy  once, when destroyed (only if it was awoken)
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T = Component>
    Handle<T> GetHandle() {
        return Handle<T>(static_cast<T*>(this), life_);
    }
    // Destroys this component at the end of the frame.
    void Destroy();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
};

}  // namespace engine
