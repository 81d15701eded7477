#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "game/i18n/FontSlots.h"

namespace game {

// The component of the small loading scene: sets the provisional language
// from the device and then switches to the main scene "Main_slots".
class LoadManager : public engine::Component {
public:
    static constexpr const char* kMainSceneName = "Main_slots";

    static LoadManager* Instance() { return _instance; }

    // The six font slots; the Devanagari ones replace the Latin ones of the same slot in Hindi.
    std::string normal_Bold1{FontSlots::normal_Bold1};
    std::string normal_Bold2{FontSlots::normal_Bold2};
    std::string normal_Mid{FontSlots::normal_Mid};
    std::string hindi_Bold1{FontSlots::hindi_Bold1};
    std::string hindi_Bold2{FontSlots::hindi_Bold2};
    std::string hindi_Mid{FontSlots::hindi_Mid};

    // Builds the main scene (the engine switches scenes inside it).
    std::function<void()> loadMainScene;
    // The main scene has been asked for.
    bool IsLoading() const { return loading_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline LoadManager* _instance = nullptr;
    bool loading_ = false;
};

}  // namespace game
