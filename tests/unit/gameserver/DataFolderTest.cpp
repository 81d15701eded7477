// The server's data folder holds the signing secret and every player's data:
// it is owner-only whatever it was before, the database's WAL and
// shared-memory files included.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "gameserver/GameServer.h"
#include "gameserver/storage/SqliteStorage.h"
#include "support/Files.h"
#include "support/InProcessServer.h"
#include "support/TempDir.h"

namespace gameserver {
namespace {

constexpr const char* kNarrowed = "was open to other users";

std::int64_t FixedClock() {
    return testsupport::kServerStartTime;
}

// Every entry of the folder and the folder itself have no group or other bits.
void ExpectOwnerOnly(const std::filesystem::path& folder) {
    EXPECT_EQ(testsupport::PermissionBits(folder), 0700u);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(testsupport::PermissionBits(entry.path()) & 077u, 0u) << entry.path();
}

TEST(ServerDataFolder, ANewFolderAndItsDatabaseFilesAreOwnerOnlyWithoutAWord) {
    testsupport::TempDir parent;
    const auto folder = parent.Path() / "server";
    testing::internal::CaptureStderr();
    auto server = testsupport::StartInProcessServer(folder, 1, FixedClock);
    std::string log = testing::internal::GetCapturedStderr();
    const auto database = folder / SqliteStorage::DefaultFileName();
    EXPECT_EQ(testsupport::PermissionBits(database), 0600u);
    EXPECT_EQ(testsupport::PermissionBits(database.string() + "-wal"), 0600u);
    EXPECT_EQ(testsupport::PermissionBits(database.string() + "-shm"), 0600u);
    ExpectOwnerOnly(folder);
    EXPECT_EQ(log.find(kNarrowed), std::string::npos) << log;
}

TEST(ServerDataFolder, AFolderOpenToOthersIsNarrowedAndTheServerSaysSoOnce) {
    testsupport::TempDir parent;
    const auto folder = parent.Path() / "server";
    // A running server leaves its WAL and shared-memory files in the folder;
    // then everything is opened to others, as an earlier setup may have left it.
    auto first = testsupport::StartInProcessServer(folder, 1, FixedClock);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        ASSERT_EQ(::chmod(entry.path().c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_TRUE(std::filesystem::exists(folder / (SqliteStorage::DefaultFileName() + "-shm")));

    testing::internal::CaptureStderr();
    auto second = testsupport::StartInProcessServer(folder, 1, FixedClock);
    std::string log = testing::internal::GetCapturedStderr();
    ExpectOwnerOnly(folder);
    auto said = log.find(kNarrowed);
    ASSERT_NE(said, std::string::npos) << log;
    EXPECT_EQ(log.find(kNarrowed, said + 1), std::string::npos) << "said more than once: " << log;
    EXPECT_NE(log.find(folder.string()), std::string::npos) << log;
}

}  // namespace
}  // namespace gameserver
