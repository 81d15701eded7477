// Cost of one frame of the tween manager with many flying coins: each coin is a
// sequence of a move, a pause, a callback and a second move, started at
// staggered times so that events of different tweens fall into most frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

void StartCoin(engine::Tweens& tweens, engine::GameObject& coin, double stagger, int& landed) {
    coin.Local().localPosition = {};
    auto seq = tweens.CreateSequence();
    seq->Append(tweens.MoveLocal(coin, {300, 400, 0}, 0.6)->SetEase(engine::Ease::OutBack));
    seq->Join(tweens.Scale(coin, 1.5f, 0.3)->SetLoops(2, engine::LoopType::Yoyo));
    seq->AppendInterval(0.2);
    seq->AppendCallback([&landed] { ++landed; });
    seq->Append(tweens.MoveLocalBy(coin, {0, -100, 0}, 0.4)->SetEase(engine::Ease::InOutSine));
    seq->SetDelay(stagger).SetTarget(coin).SetLoops(-1);
}

void BM_TweenFrame(benchmark::State& state) {
    engine::GameObject root("root");
    engine::Tweens tweens;
    int landed = 0;
    auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        StartCoin(tweens, root.CreateChild("coin"), 0.013 * i, landed);
    }
    tweens.Tick(0, 0);
    for (auto _ : state) {
        tweens.Tick(1.0 / 60, 1.0 / 60);
    }
    benchmark::DoNotOptimize(landed);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(100)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
