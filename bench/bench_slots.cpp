// Cost of one frame of the main slot machine's panel while its three reels
// spin at full speed, headless at 540x960: the update alone (the reels' physics
// steps, the panel, tweens) and the whole frame with the software render of the
// blurred strips under their clip masks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiRoot.h"
#include "game/Features.h"
#include "game/core/ConfigManager.h"
#include "game/slots/SlotsController.h"
#include "game/slots/SlotsItemController.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SlotsUI.h"
#include "game/ui/UIManager.h"

namespace {

struct SpinningMachine {
    SpinningMachine() {
        engine::Prefs::Shared().OpenInMemory();
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(540, 960, {}, error);
        ui = std::make_unique<engine::ui::UiRoot>(engine, renderer.get());
        game::Features().AddDesignTables();
        game::Features().RegisterLayoutKinds();
        auto& managers = engine.SceneRoot().CreateChild("Managers");
        managers.AddComponent<game::ConfigManager>();
        managers.AddComponent<game::SlotsManager>();
        auto& uiManager = managers.AddComponent<game::UIManager>();
        uiManager.objs_canvas = {&ui->MainCanvas()};
        engine.Frame(1.0 / 60.0);
        auto layout = engine::ui::LayoutLoader::Load("ui/SlotsUI.json", ui->MainCanvas());
        panel = &layout.root->AddComponent<game::SlotsUI>();
        uiManager.FindPanels();
        panel->SetSlotsThemeType(3);
        panel->OpenUI();
        // Reels without a result turn at full speed for as long as the benchmark runs.
        for (int id = 0; id < game::SlotsController::kReels; ++id) {
            panel->slots_ctrl->slotsItems_ctrl[static_cast<std::size_t>(id)]->StartScroll(-1, id, false, false);
        }
        engine.SetPresenter([this] { ui->Present(); });
        for (int i = 0; i < 60; ++i) {
            engine.Frame(1.0 / 60.0);  // past the wind-up; sprites rasterised once
        }
    }
    ~SpinningMachine() {
        ui.reset();
        renderer.reset();
    }

    engine::Engine engine{{.simulated = true}};
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::ui::UiRoot> ui;
    game::SlotsUI* panel = nullptr;
};

void BM_SlotsSpinUpdate(benchmark::State& state) {
    SpinningMachine machine;
    machine.engine.SetPresenter({});
    for (auto _ : state) {
        machine.engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_SlotsSpinUpdate)->Unit(benchmark::kMicrosecond);

void BM_SlotsSpinFrame(benchmark::State& state) {
    SpinningMachine machine;
    for (auto _ : state) {
        machine.engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_SlotsSpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
