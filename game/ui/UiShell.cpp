/*
 * Builds the game's screens from what the features registered. StartScreens puts the canvas
 * controller and the manager in place, then loads the panels, then installs the hooks, so
 * reactions are wired once the panels exist. Layout errors are collected along the way and go both
 * to the log and to the caller.
 */
#include "game/ui/UiShell.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiRoot.h"
#include "game/FeatureRegistry.h"
#include "game/core/Debuger.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UIManager.h"

namespace game::UiShell {

std::vector<std::string> BuildPanels(engine::GameObject& canvas, const FeatureRegistry& features) {
    features.RegisterLayoutKinds();
    std::vector<std::string> errors;
    for (const auto& panel : features.Panels()) {
        auto layout = engine::ui::LayoutLoader::Load("ui/" + panel.layout + ".json", canvas);
        errors.insert(errors.end(), layout.errors.begin(), layout.errors.end());
        // A layout without a root gives the panel nothing to attach to; its errors are already
        // collected and the other panels still load.
        if (!layout.root) {
            continue;
        }
        panel.attach(*layout.root);
    }
    return errors;
}

void InstallServerHooks(const FeatureRegistry& features) { features.InstallScreenHooks(); }

bool IsPanelOpen(engine::GameObject& object) {
    auto* panel = object.GetComponent<PanelBase>();
    return panel && panel->IsOpen() && !panel->IsOpening() && !panel->IsClosing();
}

std::vector<std::string> StartScreens(engine::GameObject& managers, engine::GameObject& canvas,
                                      const FeatureRegistry& features) {
    // A canvas that already carries a controller keeps it and gets no second one.
    if (!canvas.GetComponent<UICanvasController>()) {
        canvas.AddComponent<UICanvasController>();
    }
    auto& manager = managers.AddComponent<UIManager>();
    manager.objs_canvas = {&canvas};
    auto errors = BuildPanels(canvas, features);
    InstallServerHooks(features);
    if (auto* root = engine::ui::UiRoot::Current()) {
        root->SetOpenCheck(&IsPanelOpen);
    }
    for (const auto& error : errors) {
        Debuger::LogError(">>>>>" + error);
    }
    return errors;
}

}  // namespace game::UiShell
