#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/Debuger.h"

namespace game {

// The plain name of a type, without namespaces ("APIManager").
template <class T>
std::string TypeNameOf() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Base of every manager component: one live instance per type, reached
// through T::Instance(). A second component of the same type destroys its
// whole object when it awakes and never takes over while the first lives.
// Derived classes put their own creation work in OnSingletonAwake(), which runs
// only for the component that became the instance.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance_; }

    // When no instance is known, looks for an existing component of type T in the
    // loaded scenes (never creates one).
    static T* InstanceAwake() {
        if (!instance_) {
            if (auto* engine = engine::Engine::Current()) {
                instance_ = engine->FindComponent<T>();
            }
        }
        return instance_;
    }

    // When true the instance survives scene changes. Set before the component awakes.
    bool _IsPersistent = false;

    virtual void Setup() {}

    void Awake() final {
        if (instance_ && instance_ != static_cast<T*>(this)) {
            Owner().Destroy();
            return;
        }
        instance_ = static_cast<T*>(this);
        if (_IsPersistent) {
            if (auto* engine = engine::Engine::Current()) {
                engine->DontDestroyOnLoad(Owner());
            }
        }
        Debuger::Log(">>>>>" + TypeNameOf<T>() + " Awake Completed!");
        OnSingletonAwake();
    }

    void OnDestroy() override {
        // Persistent instances live until the process ends; clearing then too
        // keeps Instance() from ever pointing at a destroyed component.
        if (instance_ == static_cast<T*>(this)) {
            instance_ = nullptr;
        }
    }

protected:
    virtual void OnSingletonAwake() {}

private:
    static inline T* instance_ = nullptr;
};

}  // namespace game
