// Cost of one frame of a screen of about 200 widgets at 540x960, headless:
// the update (components and tweens, a quarter of the widgets animated) and
// the render (software renderer on an off-screen surface).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRoot.h"

namespace {

constexpr int kWidgets = 200;

// The presenter set in the constructor captures this, so the object has to stay where it was
// built. The root is built from the engine and the renderer, which is why the destructor drops it
// before the renderer.
struct Screen {
    Screen() {
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(540, 960, {}, error);
        ui = std::make_unique<engine::ui::UiRoot>(engine, renderer.get());
        auto& canvas = ui->MainCanvas();
        for (int i = 0; i < kWidgets; ++i) {
            auto& cell = canvas.CreateChild("cell_" + std::to_string(i));
            auto& rect = cell.Local();
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.sizeDelta = {100, 100};
            // Ten cells to a row, 104 apart, with rows 90 apart, so the 100-high cells overlap by
            // 10. Cell 199 lands at (996, 1770).
            rect.anchoredPosition = {60.0f + static_cast<float>(i % 10) * 104, 60.0f + static_cast<float>(i / 10) * 90};
            // Even cells are images, alternating between two sprites; odd cells are texts, each
            // with its own number, such as "1037 chips" for cell 1.
            if (i % 2 == 0) {
                cell.AddComponent<engine::ui::Image>().SetSprite("common", i % 4 == 0 ? "coin" : "btn_round");
            } else {
                auto& text = cell.AddComponent<engine::ui::Text>();
                text.SetFont("normal_Bold1");
                text.SetFontSize(28);
                text.SetText(std::to_string(1000 + i * 37) + " chips");
            }
            // Matches cells 1, 5, 9 and so on: 50 of the 200, all of them texts.
            if (i % 4 == 1) {
                engine.TweenManager().Scale(cell, 1.2f, 0.5)->SetLoops(-1, engine::LoopType::Yoyo);
            }
        }
        engine.SetPresenter([this] { ui->Present(); });
    }
    ~Screen() {
        ui.reset();
        renderer.reset();
    }

    engine::Engine engine{{.simulated = true}};
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::ui::UiRoot> ui;
};

void BM_ScreenUpdate(benchmark::State& state) {
    Screen screen;
    // Replaces the presenter with an empty one, so that Frame no longer renders.
    screen.engine.SetPresenter({});
    for (auto _ : state) {
        screen.engine.Frame(1.0 / 60.0);
    }
    state.counters["widgets"] = kWidgets;
}
BENCHMARK(BM_ScreenUpdate)->Unit(benchmark::kMicrosecond);

void BM_ScreenRender(benchmark::State& state) {
    Screen screen;
    screen.engine.Frame(1.0 / 60.0);  // the first frame rasterises sprites and text once
    screen.ui->Present();
    for (auto _ : state) {
        // Presents directly rather than through Frame, which keeps components and tweens out of
        // the time.
        screen.ui->Present();
    }
    state.counters["widgets"] = kWidgets;
}
BENCHMARK(BM_ScreenRender)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
