// Cost of the signal's two hot paths: an emit (one lock, a snapshot, a live
// check per slot) with plain and owner-bound slots, and a connect followed by a
// disconnect (each copies the slot list).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Signal.h"

namespace {

// Slots: range(0); owned: range(1) = 1 ties each slot to an object of its own.
void BM_Emit(benchmark::State& state) {
    engine::GameObject root("root");
    engine::Signal<int> signal;
    long long sum = 0;
    const bool owned = state.range(1) != 0;
    for (int i = 0; i < state.range(0); ++i) {
        auto slot = [&sum](int value) { sum += value; };
        if (owned) {
            signal.Connect(slot, root.CreateChild("listener").GetHandle());
        } else {
            signal.Connect(slot);
        }
    }
    for (auto _ : state) {
        signal.Emit(1);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Emit)->ArgsProduct({{1, 8, 64}, {0, 1}})->ArgNames({"slots", "owned"});

void BM_ConnectAndDisconnect(benchmark::State& state) {
    engine::Signal<int> signal;
    std::vector<engine::ScopedConnection> others;
    for (int i = 0; i < state.range(0); ++i) {
        others.emplace_back(signal.Connect([](int) {}));
    }
    for (auto _ : state) {
        engine::Connection connection = signal.Connect([](int) {});
        connection.Disconnect();
    }
}
BENCHMARK(BM_ConnectAndDisconnect)->Arg(0)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
