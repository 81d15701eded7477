// Reads that never pause keep SQLite from ever starting its WAL over; the
// storage's checkpointer has it started over all the same, so it stays bounded.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/storage/SqliteStorage.h"
#include "support/TempDir.h"
#include "unit/gameserver/storage/StorageTestKit.h"

namespace gameserver::test {
namespace {

constexpr std::int64_t kFramesBeforeRestart = 256;
constexpr int kWrites = 3000;
constexpr int kReaders = 2;
constexpr std::uintmax_t kPageBytes = 4096;

TEST(SqliteWal, StaysBoundedWhileReadsNeverPause) {
    testsupport::TempDir folder;
    const auto path = folder.Path() / "wal.sqlite";
    SqliteStorage storage(path, SqliteSync::Normal, kFramesBeforeRestart);
    const std::int64_t userId = AddAccount(storage, "{}");

    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&] {
            while (!stop.load())
                storage.Read([&](StorageReader& snapshot) { snapshot.FindAccount(userId); });
        });
    }
    std::uintmax_t largestWal = 0;
    const std::string state = "{\"padding\":\"" + std::string(2000, 'p') + "\"}";
    for (int i = 0; i < kWrites; ++i) {
        Account account = ReadAccount(storage, userId);
        account.state = state;
        storage.Write([&](StorageWriter& writer) { writer.UpdateAccount(account); });
        std::error_code error;
        largestWal = std::max(largestWal, std::filesystem::file_size(path.string() + "-wal", error));
    }
    stop = true;
    for (auto& reader : readers)
        reader.join();

    // Unchecked, the WAL would hold every write's pages (some 9000 frames).
    EXPECT_LT(largestWal, 8 * kFramesBeforeRestart * kPageBytes)
        << "the WAL reached " << largestWal << " bytes";
}

}  // namespace
}  // namespace gameserver::test
