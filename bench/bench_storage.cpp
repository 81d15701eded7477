// The server's storage alone (SQLite, WAL) and its replay store.
//
// - ReadsWhileWriting/threads:N: what a read request reads (token, account,
//   open messages) on N threads at once while one writer commits state changes
//   without pause; items_per_second is reads per second over all threads,
//   writes_per_second what the writer got done meanwhile.
// - WriteTransaction/sync_full:0|1: one state change's write (the account
//   over its version, a token, a replay entry of a compressed login answer's
//   size) with synchronous NORMAL or FULL; the time is the write
//   transaction's duration alone, the reads and staging before it not counted.
// - ReplayBytesPerChange/<path>: the in-process server answering one kind of
//   state-changing request; answer_bytes is the answer as sent, stored_bytes
//   the sealed (compressed) entry, disk_bytes the entry's share of the replay
//   table and its index on disk.
//
// Files live in a fresh folder under $TMPDIR (or /tmp): the figures depend on
// that file system.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "base/Sqlite.h"
#include "gameserver/GameServer.h"
#include "gameserver/Log.h"
#include "gameserver/economy/Economy.h"
#include "gameserver/economy/PlanBuilder.h"
#include "gameserver/http/ReplayCache.h"
#include "gameserver/http/Signature.h"
#include "gameserver/storage/SqliteStorage.h"
#include "gameserver/storage/StagedChanges.h"
#include "gameserver/storage/Tokens.h"

namespace {

using gameserver::Account;
using gameserver::SqliteStorage;
using gameserver::SqliteSync;
using gameserver::StorageReader;
using gameserver::StorageWriter;
using nlohmann::json;

// A fixed time in seconds that stands in for the clock, so stored times and expiries are the same
// in each run.
constexpr std::int64_t kNow = 1'800'000'000;
constexpr int kAccounts = 1000;

// Owns the folder: the destructor deletes it with all its contents. Copying is disabled because
// the first copy to go would delete the folder the other still uses.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelhouse-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the name
        // is valid only after it succeeds. On failure the path stays empty.
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~BenchFolder() {
        // The error_code overload reports a failure through the variable instead of throwing,
        // which a destructor must not do.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The stored state of a new player, as large as the real one.
std::string NewPlayerState(std::int64_t userId) {
    // Loaded on the first call and shared by all later ones, so filling a thousand accounts reads
    // the economy only once.
    static const gameserver::Economy economy = gameserver::Economy::Load(gameserver::Economy::DefaultPath());
    gameserver::PlayerState state;
    gameserver::PlayerRandom random(1, userId, state.drawCounter);
    gameserver::PlanBuilder::StartNewPlayer(state, economy, kNow, random);
    return state.ToJson().dump();
}

// A storage with kAccounts accounts, each with a token.
struct FilledStorage {
    explicit FilledStorage(SqliteSync sync = SqliteSync::Normal)
        : storage(folder.Path() / "bench.sqlite", sync) {
        // The states are built before the write begins, which keeps the transaction down to the
        // inserts. The benchmarks address accounts as 1 to kAccounts, so they rely on a new store
        // handing out ids from 1 without gaps.
        std::vector<Account> accounts(kAccounts);
        for (auto& account : accounts) {
            account.userId = storage.NextId(gameserver::IdSequence::Accounts);
            account.state = NewPlayerState(account.userId);
            account.createdAt = kNow;
        }
        // All accounts and tokens go in through one Write rather than one for each account.
        storage.Write([&](StorageWriter& writer) {
            for (const auto& account : accounts) {
                writer.CreateAccount(account);
                // Only the hash is stored; a reader has to hash the same TokenOf text to find the
                // row. The token expires 86400 seconds, one day, after kNow.
                writer.AddToken(
                    {gameserver::Tokens::Hash(TokenOf(account.userId)), account.userId, kNow, kNow + 86400});
            }
        });
    }

    static std::string TokenOf(std::int64_t userId) { return "bench-token-" + std::to_string(userId); }

    // The order matters: storage opens a file inside the folder, so the folder is built first, and
    // it is destroyed last, after the storage has closed its file.
    BenchFolder folder;
    SqliteStorage storage;
};

// One state change: read the account, change it, stage it with a token and
// a replay entry the size of a compressed login answer, then apply. Gives how
// long the write transaction took.
std::chrono::duration<double> ChangeAccount(SqliteStorage& storage, std::int64_t userId,
                                            std::int64_t serial) {
    gameserver::StagedChanges changes(storage, gameserver::StagedChanges::Mode::ReadWrite);
    storage.Read([&](StorageReader& snapshot) {
        // The result is dereferenced at once, so userId must name an existing account; both
        // callers stay within 1 to kAccounts.
        Account account = *snapshot.FindAccount(userId);
        // Turns the closing brace into a space and adds a new one: {"a":1} becomes {"a":1 }. The
        // text is still valid JSON but differs from the stored one, and it grows by one byte with
        // each change to that account.
        account.state.back() = ' ';
        account.state += "}";
        changes.UpdateAccount(account);
        // The serial goes into both the token and the replay key, so each change adds new rows
        // instead of meeting those of an earlier one.
        changes.AddToken(
            {gameserver::Tokens::Hash("serial-" + std::to_string(serial)), userId, kNow, kNow + 60});
        auto slot = gameserver::ReplayCache::SlotFor("u:" + std::to_string(userId), "user/auto_login",
                                                     std::to_string(serial));
        changes.StoreReplay(slot.key, std::string(1400, 'r'), kNow + 93600, kNow);
    });
    // The clock starts once the read has ended and everything is staged; ApplyTo then does the
    // writing inside the transaction.
    auto started = std::chrono::steady_clock::now();
    storage.Write([&](StorageWriter& writer) { changes.ApplyTo(writer); });
    return std::chrono::steady_clock::now() - started;
}

// The writer that keeps committing while the reads run.
class BusyWriter {
public:
    explicit BusyWriter(SqliteStorage& storage)
        : thread_([this, &storage] {
              std::int64_t serial = 0;
              // Walks the accounts in a circle: serial 0 changes account 1, serial 999 account
              // 1000, serial 1000 account 1 again. The stop flag is checked between changes, so a
              // change under way is finished first.
              while (!stop_.load()) {
                  ChangeAccount(storage, 1 + serial % kAccounts, serial);
                  ++serial;
                  // This thread alone writes the counter, so a plain store is enough; readers may
                  // see it one change behind.
                  writes_.store(serial);
              }
          }) {}
    // Joining here ensures that the thread no longer touches the flag, the counter or the storage
    // when they are destroyed.
    ~BusyWriter() {
        stop_.store(true);
        thread_.join();
    }
    BusyWriter(const BusyWriter&) = delete;
    BusyWriter& operator=(const BusyWriter&) = delete;

    std::int64_t Writes() const { return writes_.load(); }

private:
    // Both atomics are declared before the thread, since members are initialised in this order and
    // the thread uses them as soon as it starts.
    std::atomic<bool> stop_{false};
    std::atomic<std::int64_t> writes_{0};
    std::thread thread_;
};

// The writer is declared after the storage it uses, so on destruction it is stopped and joined
// before the storage closes.
struct ReadLoad {
    FilledStorage filled;
    BusyWriter writer{filled.storage};
};

// Global because the setup and teardown functions receive nothing but the state, and all reader
// threads have to share one storage and one writer.
std::unique_ptr<ReadLoad> g_readLoad;

// Runs once before the reader threads start, so filling the storage is not timed.
void StartReadLoad(const benchmark::State&) {
    g_readLoad = std::make_unique<ReadLoad>();
}

void StopReadLoad(const benchmark::State&) {
    g_readLoad.reset();
}

void ReadsWhileWriting(benchmark::State& state) {
    SqliteStorage& storage = g_readLoad->filled.storage;
    const std::int64_t writesBefore = g_readLoad->writer.Writes();
    // Spreads the threads over the accounts: with four of them they start at 1, 98, 195 and 292.
    std::int64_t userId = 1 + state.thread_index() * 97;
    for (auto _ : state) {
        // All three lookups run on one snapshot, so they see the same state even if the writer
        // commits in between. Hashing the token is part of the time.
        storage.Read([&](StorageReader& snapshot) {
            benchmark::DoNotOptimize(
                snapshot.FindToken(gameserver::Tokens::Hash(FilledStorage::TokenOf(userId))));
            benchmark::DoNotOptimize(snapshot.FindAccount(userId));
            benchmark::DoNotOptimize(snapshot.ListOpenMessages(userId));
        });
        // Steps to the next account and wraps: 999 goes to 1000, and 1000 goes back to 1.
        userId = 1 + userId % kAccounts;
    }
    state.SetItemsProcessed(state.iterations());
    // The library adds up counters over the threads, so only one of them may report the writer's
    // count, or it would be multiplied by the number of threads. kIsRate divides it by the elapsed
    // time.
    if (state.thread_index() == 0) {
        state.counters["writes_per_second"] = benchmark::Counter(
            static_cast<double>(g_readLoad->writer.Writes() - writesBefore), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(ReadsWhileWriting)
    ->Setup(StartReadLoad)
    ->Teardown(StopReadLoad)
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->UseRealTime();

void WriteTransaction(benchmark::State& state) {
    FilledStorage filled(state.range(0) == 0 ? SqliteSync::Normal : SqliteSync::Full);
    std::int64_t serial = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        seconds.push_back(ChangeAccount(filled.storage, 1 + serial % kAccounts, serial).count());
        // Hands the library the write's own duration; UseManualTime in the registration makes it
        // use this instead of the loop's time.
        state.SetIterationTime(seconds.back());
        ++serial;
    }
    std::sort(seconds.begin(), seconds.end());
    // Expects the sorted list and turns seconds into microseconds. With 1000 samples, a share of
    // 0.50 reads index 500; a share of 1.0 would read index 1000 and is clamped to 999, the
    // slowest write.
    auto microsAt = [&](double share) {
        return 1e6 * seconds[std::min(seconds.size() - 1,
                                      static_cast<std::size_t>(share * static_cast<double>(seconds.size())))];
    };
    state.counters["p50_us"] = microsAt(0.50);
    state.counters["p99_us"] = microsAt(0.99);
    state.counters["max_us"] = microsAt(1.0);
}
BENCHMARK(WriteTransaction)->ArgName("sync_full")->Arg(0)->Arg(1)->UseManualTime();

// --- The replay store's bytes per state-changing request ---------------------

struct Signer {
    std::string secret;
    std::int64_t timestamp = 0;

    // Takes the parameters by value and returns them completed. The signature comes last because
    // it covers all the other fields, including those added here.
    std::map<std::string, std::string> Sign(std::map<std::string, std::string> params,
                                            const std::string& token, const std::string& udid) {
        params["udid"] = udid;
        params["bundle_id"] = "com.reelhouse.bench";
        params["version"] = "22";
        params["timestamp"] = std::to_string(timestamp--);  // never a repeat
        params["signature"] = gameserver::Signature::Compute(params, token, secret);
        return params;
    }
};

// Adds the body's size to answerBytes, so one variable can total many requests. If no answer
// arrives, it adds nothing and returns an empty object; a body that is not JSON comes back as a
// discarded value.
json Post(httplib::Client& client, const std::string& path, const std::map<std::string, std::string>& params,
          const std::string& token, std::size_t& answerBytes) {
    httplib::Headers headers;
    if (!token.empty())
        headers.emplace("authorization", token);
    auto result = client.Post(("/api/" + path).c_str(), headers, json(params).dump(), "application/json");
    if (!result)
        return json::object();
    answerBytes += result->body.size();
    return json::parse(result->body, nullptr, false);
}

gameserver::ReplayUsage Usage(SqliteStorage& storage) {
    gameserver::ReplayUsage usage;
    storage.Read([&](StorageReader& snapshot) { usage = snapshot.MeasureReplays(); });
    return usage;
}

// Pages of the replay table and its index, in bytes.
std::int64_t ReplayDiskBytes(const std::filesystem::path& file) {
    // Opens a connection of its own to the file, beside the one the storage holds. dbstat has one
    // row per page, so the sum covers whole pages, including their unused space; COALESCE turns
    // the null sum of no rows into 0.
    base::sqlite::Database db(file.string());
    base::sqlite::Statement st(db,
                               "SELECT COALESCE(SUM(pgsize), 0) FROM dbstat "
                               "WHERE name IN ('replay_answers', 'replay_answers_expiry', "
                               "'sqlite_autoindex_replay_answers_1')");
    return st.Step() ? st.Int(0) : 0;
}

// Picked by the benchmark's argument, so the DenseRange in the registration has to match the
// number of entries.
const char* const kChangePaths[] = {"user/guest",   "user/auto_login",           "user/auto_login_passday",
                                    "message/mark", "support/idfa_appsflyer_id", "support/set_user_organic"};

void ReplayBytesPerChange(benchmark::State& state) {
    const std::string path = kChangePaths[state.range(0)];
    state.SetLabel(path);
    gameserver::Log::SetLevel(gameserver::Log::Level::Warning);
    BenchFolder folder;
    auto storage = std::make_shared<SqliteStorage>(folder.Path() / SqliteStorage::DefaultFileName());
    gameserver::ServerOptions options;
    options.dataDir = folder.Path();
    // The storage is shared with the server, so the benchmark can still measure it after the
    // server has stopped.
    options.storage = storage;
    // The server's clock stands still at kNow, the same value from which the signer counts its
    // timestamps down.
    options.clock = [] { return kNow; };
    gameserver::GameServer server(options);
    int port = server.Start();
    httplib::Client client("127.0.0.1", port);
    Signer signer{server.AuthKey(), kNow};
    std::size_t ignored = 0;
    // This login only supplies the token and the user id; its size goes into ignored, so it does
    // not count towards answer_bytes.
    json login = Post(client, "user/guest", signer.Sign({{"language", "en"}}, "", "bench-udid"), "", ignored);
    const std::string token = login["data"].value("authorization", "");
    const std::int64_t userId = login["data"].value("user_id", 0);

    // Taken after the login, so that its replay entry and the pages already in use are subtracted
    // from the results.
    const gameserver::ReplayUsage before = Usage(*storage);
    const std::int64_t diskBefore = ReplayDiskBytes(folder.Path() / SqliteStorage::DefaultFileName());
    std::size_t answerBytes = 0;
    std::int64_t serial = 0;
    for (auto _ : state) {
        std::map<std::string, std::string> params;
        std::string useToken = token;
        if (path == "user/guest") {
            params = {{"language", "en"}, {"timezone", "Asia/Jakarta"}};
            useToken.clear();
        } else if (path == "message/mark") {
            // Each pass needs a new message to mark, so one is posted through the admin route with
            // the timer paused.
            state.PauseTiming();
            auto posted = json::parse(httplib::Client("127.0.0.1", port)
                                          .Post("/admin/message",
                                                json{{"user_id", userId},
                                                     {"type", "web_cash"},
                                                     {"items", {{{"type", 2}, {"amount", 5}}}}}
                                                    .dump(),
                                                "application/json")
                                          ->body);
            state.ResumeTiming();
            params = {{"message_id", posted["data"]["message_id"]}};
        } else if (path == "support/idfa_appsflyer_id") {
            // The serial makes both values new on each pass; the organic flag below alternates
            // between "0" and "1" for the same effect.
            params = {{"idfa", "idfa-" + std::to_string(serial)},
                      {"appsflyer_id", "af-" + std::to_string(serial)}};
        } else if (path == "support/set_user_organic") {
            params = {{"is_organic", serial % 2 ? "1" : "0"}};
        } else {
            params = {{"language", "en"}};
        }
        ++serial;
        Post(client, path, signer.Sign(params, useToken, "bench-udid"), useToken, answerBytes);
    }
    // Stopped before the second measurement, so no request can add entries while the totals are
    // read.
    server.Stop();
    const gameserver::ReplayUsage after = Usage(*storage);
    const double entries = static_cast<double>(after.entries - before.entries);
    const std::int64_t diskAfter = ReplayDiskBytes(folder.Path() / SqliteStorage::DefaultFileName());
    // Averaged over the requests sent, whereas the two counters below are averaged over the replay
    // entries that were added.
    state.counters["answer_bytes"] =
        static_cast<double>(answerBytes) / static_cast<double>(state.iterations());
    state.counters["stored_bytes"] = static_cast<double>(after.answerBytes - before.answerBytes) / entries;
    state.counters["disk_bytes"] = static_cast<double>(diskAfter - diskBefore) / entries;
}
// The count is fixed so that each path is measured over the same number of requests. Disk use
// grows by whole pages, and 400 entries even that out: one extra page of 4096 bytes adds only
// about 10 bytes per entry.
BENCHMARK(ReplayBytesPerChange)->DenseRange(0, 5)->Iterations(400)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
