// Cost of GameData property access on the in-memory store: a daily property
// (which runs the pass-day check first) against a plain one, and the write
// path of a round's counters.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "game/core/GameData.h"

namespace {

constexpr double kMarch11Noon = 1710115200.0 + 12 * 3600;

struct Session {
    Session() : clock(std::make_shared<engine::ManualWallClock>(kMarch11Noon)) {
        engine::EngineOptions options;
        options.simulated = true;
        options.wallClock = clock;
        engine = std::make_unique<engine::Engine>(options);
        engine::Prefs::Shared().OpenInMemory();
        engine::Prefs::Shared().DeleteAll();
        game::GameData::FirstLaunchOrPassDay();
        game::GameData::SetDailySlotsAmount(12);
    }
    std::shared_ptr<engine::ManualWallClock> clock;
    std::unique_ptr<engine::Engine> engine;
};

void BM_DailySlotsAmount(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::GameData::DailySlotsAmount());
    }
}
BENCHMARK(BM_DailySlotsAmount);

void BM_TotalSlots(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::GameData::TotalSlots());
    }
}
BENCHMARK(BM_TotalSlots);

void BM_SlotsCompleted(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        game::GameData::SlotsCompleted();
    }
}
BENCHMARK(BM_SlotsCompleted);

}  // namespace

BENCHMARK_MAIN();
