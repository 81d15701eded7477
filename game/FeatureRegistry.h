#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "game/core/ConfigManager.h"

namespace game {

class APIManager;

// Where a panel draws among the others: by layer, then in the order the
// features registered their panels.
enum class PanelLayer {
    Screen = 0,   // full-screen panels: the main screen, the games
    Bar = 1,      // the top bar over the screens
    Loading = 2,  // the loading screen over everything the chain opens
    Dialog = 3,   // pop-up dialogs
    Overlay = 4,  // the waiting overlay, over every dialog
};

// What the features add to the game. Each feature folder fills it in one
// function of its own (game/<feature>/<Feature>Feature.cpp); the one list of
// features is game/Features.cpp. The boot and the screen shell read it: design
// tables before the configuration manager loads them, server steps once the
// server client exists, layout kinds and panels when the screens are built,
// screen hooks once the panels exist.
class FeatureRegistry {
public:
    struct Panel {
        std::string layout;  // assets/ui/<layout>.json
        PanelLayer layer = PanelLayer::Screen;
        std::function<void(engine::GameObject& root)> attach;  // puts the panel component on the layout's root
    };

    // A panel: the layout and the component T put on its root.
    template <class T>
    void AddPanel(std::string layout, PanelLayer layer) {
        panels_.push_back({std::move(layout), layer, [](engine::GameObject& root) { root.AddComponent<T>(); }});
    }
    // A design table the feature reads through ConfigManager::Table<T>().
    template <DesignTable T>
    void AddDesignTable() {
        tables_.push_back(&ConfigManager::AddTable<T>);
    }
    // Registers the components the feature's layouts name (engine::ui::WidgetRegistry).
    void AddLayoutKinds(std::function<void()> registerKinds) { layoutKinds_.push_back(std::move(registerKinds)); }
    // Fills what the feature does at steps of the server client (its chain steps and model hooks).
    void AddServerSteps(std::function<void(APIManager&)> install) { serverSteps_.push_back(std::move(install)); }
    // Points the reactions the server client asks of the screens at the feature's panels.
    void AddScreenHooks(std::function<void()> install) { screenHooks_.push_back(std::move(install)); }

    // Every panel in draw order.
    std::vector<Panel> Panels() const;
    void AddDesignTables() const;
    void RegisterLayoutKinds() const;
    void InstallServerSteps(APIManager& api) const;
    void InstallScreenHooks() const;

private:
    std::vector<Panel> panels_;
    std::vector<void (*)()> tables_;
    std::vector<std::function<void()>> layoutKinds_;
    std::vector<std::function<void(APIManager&)>> serverSteps_;
    std::vector<std::function<void()>> screenHooks_;
};

}  // namespace game
