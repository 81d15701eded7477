// Start to first frame of the headless game's screens at 540x960: the
// off-screen renderer (fonts opened), the panels built from their layouts, the
// panel manager's start (the loading screen opens) and the first frame drawn.
// The login chain is not part of it: nothing answers here.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiRoot.h"
#include "game/Features.h"
#include "game/ui/UiShell.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// One start of the screens, torn down when it goes out of scope.
struct GameScreens {
    GameScreens() {
        engine::Prefs::Shared().OpenInMemory();
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, {}, error);
        if (!renderer) {
            return;
        }
        ui = std::make_unique<engine::ui::UiRoot>(engine, renderer.get());
        auto& managers = engine.SceneRoot().CreateChild("Managers");
        game::UiShell::StartScreens(managers, ui->MainCanvas(), game::Features());
        engine.SetPresenter([this] { ui->Present(); });
    }
    ~GameScreens() {
        ui.reset();
        renderer.reset();
    }

    engine::Engine engine{{.simulated = true}};
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::ui::UiRoot> ui;
};

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto screens = std::make_unique<GameScreens>();
        if (!screens->renderer) {
            state.SkipWithError("no off-screen renderer (fonts missing?)");
            return;
        }
        screens->engine.Frame(1.0 / 60.0);
        state.PauseTiming();  // tearing down is not part of the start
        screens.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
