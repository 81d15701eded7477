#pragma once

#include <functional>

namespace game {

// What the login chain asks of localization (game/i18n/ fills it from its
// registration).
struct LanguageHooks {
    // Chooses the interface language for this player and loads its tables;
    // runs done when they are ready. Empty: the chain goes on at once.
    std::function<void(std::function<void()> done)> loadInterfaceLanguage;
    // The Indian language choice; `done` runs once the player has chosen.
    std::function<void(std::function<void()> done)> openLanguageSelection;

    static LanguageHooks& Get() {
        static LanguageHooks hooks;
        return hooks;
    }
};

}  // namespace game
