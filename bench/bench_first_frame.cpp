// Start to first frame of the headless game's screens at 540x960: the
// off-screen renderer (fonts opened), the panels built from their layouts, the
// panel manager's start (the loading screen opens) and the first frame drawn.
// The login chain is not part of it: nothing answers here.
//
//   Fresh: an empty sprite cache folder, as on a first start (the rasters are made and written).
//   Warm:  the folder a start before left, as on every later start.
//   NoCache: no cache folder at all.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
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

// A sprite cache folder of this process, removed at the end.
class CacheFolder {
public:
    CacheFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("reelhouse_bench_sprites_" + std::to_string(::getpid()) + "_" + std::to_string(next_++))) {}
    ~CacheFolder() { Empty(); }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;

    void Empty() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Path() const { return path_.string(); }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
};

// One start of the screens, torn down when it goes out of scope.
struct GameScreens {
    explicit GameScreens(const std::string& spriteCacheDir) {
        engine::Prefs::Shared().OpenInMemory();
        std::string error;
        engine::SdlRenderer::Options options;
        options.spriteCacheDir = spriteCacheDir;
        renderer = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, options, error);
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

// Starts the screens and draws the first frame; false when there is no renderer.
bool StartAndDrawFirstFrame(benchmark::State& state, const std::string& spriteCacheDir) {
    auto screens = std::make_unique<GameScreens>(spriteCacheDir);
    if (!screens->renderer) {
        state.SkipWithError("no off-screen renderer (fonts missing?)");
        return false;
    }
    screens->engine.Frame(1.0 / 60.0);
    auto counts = screens->renderer->SpriteCounts();
    state.counters["rasterised"] = counts.rasterised;
    state.counters["from_cache"] = counts.fromDiskCache;
    state.PauseTiming();  // tearing down is not part of the start
    screens.reset();
    state.ResumeTiming();
    return true;
}

void BM_StartToFirstFrame_Fresh(benchmark::State& state) {
    CacheFolder cache;
    for (auto _ : state) {
        state.PauseTiming();
        cache.Empty();
        state.ResumeTiming();
        if (!StartAndDrawFirstFrame(state, cache.Path())) {
            return;
        }
    }
}
BENCHMARK(BM_StartToFirstFrame_Fresh)->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrame_Warm(benchmark::State& state) {
    CacheFolder cache;
    {
        GameScreens warmUp(cache.Path());
        warmUp.engine.Frame(1.0 / 60.0);
    }
    for (auto _ : state) {
        if (!StartAndDrawFirstFrame(state, cache.Path())) {
            return;
        }
    }
}
BENCHMARK(BM_StartToFirstFrame_Warm)->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrame_NoCache(benchmark::State& state) {
    for (auto _ : state) {
        if (!StartAndDrawFirstFrame(state, {})) {
            return;
        }
    }
}
BENCHMARK(BM_StartToFirstFrame_NoCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
