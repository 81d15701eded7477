#pragma once

// A simulated engine with an in-memory store, a posed wall clock, one canvas
// and the panel manager, for the screen tests.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ui/UIManager.h"
#include "support/SimulatedEngine.h"

namespace gameuitest {

struct ScreenFixture {
    // 2026-12-23 12:00:00 local time.
    static constexpr double kStartUtc = 1798027200;

    std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(kStartUtc, 0);
    engine::Engine engine{testsupport::SimulatedOptions(clock)};
    engine::GameObject* canvas = nullptr;
    game::UIManager* manager = nullptr;

    ScreenFixture() {
        engine::Prefs::Shared().OpenInMemory();
        auto& canvasObject = engine.SceneRoot().CreateChild("Main");
        canvasObject.AddComponent<engine::ui::CanvasRoot>();
        canvas = &canvasObject;
        auto& managers = engine.SceneRoot().CreateChild("Managers");
        manager = &managers.AddComponent<game::UIManager>();
        manager->objs_canvas = {canvas};
        // The manager's start (first launch bookkeeping, an empty panel search) is behind us.
        engine.RunFrames(1);
    }

    // A panel object on the canvas with component T (and an alpha group when asked).
    template <class T>
    T& AddPanel(const std::string& name, game::LayerType layer, game::CloseType close,
                bool alphaGroup = false) {
        auto& object = canvas->CreateChild(name);
        object.Local().Stretch();
        if (alphaGroup) {
            object.AddComponent<engine::ui::AlphaGroup>();
        }
        auto& panel = object.AddComponent<T>();
        panel.layerType = layer;
        panel.closeType = close;
        return panel;
    }

    // The packaged layout of a panel, with its component.
    template <class T>
    T& LoadPanel(const std::string& name) {
        auto layout = engine::ui::LayoutLoader::Load("ui/" + name + ".json", *canvas);
        if (!layout.root) {
            throw std::runtime_error("layout " + name + " did not load");
        }
        return layout.root->AddComponent<T>();
    }

    void RunSeconds(double seconds) {
        const double dt = 1.0 / 60.0;
        engine.RunFrames(static_cast<int>(seconds / dt + 0.5), dt);
    }
};

}  // namespace gameuitest
