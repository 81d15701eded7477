#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace game {

// Base of the app object: the component the native device library calls back
// by object name. The first instance becomes the app; later ones stay inert.
class KLApplication : public engine::Component {
public:
    static constexpr const char* kObjectName = "_KLLibraryUnity_";

    // The first app object created, or nullptr.
    static KLApplication* AppInstance() { return s_instance; }

    // Emitted by ApplicationDidEnterBackground / ApplicationWillEnterForeground.
    // Any thread may connect and disconnect (signals are thread-safe).
    static engine::Signal<> onApplicationDidEnterBackground;
    static engine::Signal<> onApplicationWillEnterForeground;

    // The entry point that the native library calls by name.
    void Native_Callback(const std::string& param);

    void Awake() final;
    void Start() final;
    void LateUpdate() final;
    void OnDestroy() override;

protected:
    virtual void SuperOnAwake();
    virtual void SuperOnStart() {}
    virtual void SuperLateUpdate() {}
    virtual void ApplicationDidEnterBackground();
    virtual void ApplicationWillEnterForeground();
    virtual void OnApplicationStart() {}

    // Engine events, delivered only to the app instance.
    virtual void OnApplicationFocus(bool focused);
    virtual void OnApplicationPause(bool paused);

private:
    void ListenToEngine();

    static inline KLApplication* s_instance = nullptr;
};

}  // namespace game
