// Cost of one durable Prefs write: every Set commits and syncs before it returns.
// The store lives in a fresh folder under $TMPDIR (or /tmp); what the figures
// mean depends on that file system's fsync.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Prefs.h"

namespace {

class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelhouse-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            dir_ = pattern;
            opened_ = prefs_.Open(dir_);
        }
    }
    ~BenchStore() {
        prefs_.Close();
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    engine::Prefs& Prefs() { return prefs_; }
    bool Opened() const { return opened_; }

private:
    std::filesystem::path dir_;
    engine::Prefs prefs_;
    bool opened_ = false;
};

void BM_PrefsSetString2KB(benchmark::State& state) {
    BenchStore store;
    if (!store.Opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    const std::string value(2048, 'q');
    for (auto _ : state) {
        store.Prefs().SetString("SyncData", value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2048);
}
BENCHMARK(BM_PrefsSetString2KB)->UseRealTime();

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore store;
    if (!store.Opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store.Prefs().SetInt("Player_Chips", ++value);
    }
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime();

// The protected store uses a rollback journal instead of the write-ahead log.
void BM_PrefsSetSecret(benchmark::State& state) {
    BenchStore store;
    if (!store.Opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    const std::string value(64, 't');
    for (auto _ : state) {
        store.Prefs().SetSecret("PlayerAuth", value);
    }
}
BENCHMARK(BM_PrefsSetSecret)->UseRealTime();

void BM_PrefsGetString2KB(benchmark::State& state) {
    BenchStore store;
    if (!store.Opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    store.Prefs().SetString("SyncData", std::string(2048, 'q'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Prefs().GetString("SyncData"));
    }
}
BENCHMARK(BM_PrefsGetString2KB);

}  // namespace

BENCHMARK_MAIN();
