/*
 * Checks on a real file system that the file helpers create, narrow, append to and replace files
 * with the right permission bits. The fixture clears the process's umask and gives each test a
 * temporary folder. Tests set up modes with MakeFile and MakeFolder, call the helper, and then
 * read back the bits, contents or number of entries. Failures are expected as false or an empty
 * optional, not as exceptions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/FileUtil.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using testsupport::PermissionBits;
using testsupport::TempDir;

// The files of a test are made under umask 0, so only the code under test narrows them.
class OwnerOnlyFiles : public ::testing::Test {
protected:
    // umask returns the mask it replaces, which the destructor puts back, because the mask belongs
    // to the whole process and would leak into later tests. dir_ is declared before oldMask_, so
    // the temporary folder is made before the mask is cleared.
    OwnerOnlyFiles() : oldMask_(::umask(0)) {}
    ~OwnerOnlyFiles() override { ::umask(oldMask_); }

    static void MakeFile(const std::filesystem::path& file, mode_t mode) {
        // The temporary stream is closed at the end of this statement, so the contents are written
        // before the mode changes. Even a mode without write permission would work.
        std::ofstream(file) << "contents";
        ::chmod(file.c_str(), mode);
    }
    static void MakeFolder(const std::filesystem::path& folder, mode_t mode) {
        // Missing parents are created too, but only the last folder receives the given mode.
        std::filesystem::create_directories(folder);
        ::chmod(folder.c_str(), mode);
    }

    TempDir dir_;

private:
    mode_t oldMask_;
};

TEST_F(OwnerOnlyFiles, AFreshDataFolderIsMadeOwnerOnlyWithNothingToNarrow) {
    // Neither "share" nor "reelhouse" exists yet, so the call has to create both.
    auto folder = dir_.Path() / "share" / "reelhouse";
    auto sweep = base::MakeOwnerOnlyDataFolder(folder);
    ASSERT_TRUE(sweep.has_value());
    EXPECT_EQ(sweep->narrowed, 0);
    EXPECT_EQ(sweep->refused, 0);
    EXPECT_EQ(PermissionBits(folder), 0700u);
}

TEST_F(OwnerOnlyFiles, AnOpenDataFolderAndItsEntriesAreNarrowedAndCounted) {
    auto folder = dir_.Path() / "data";
    MakeFolder(folder, 0755);
    MakeFile(folder / "settings.json", 0644);
    MakeFile(folder / "prefs.db", 0600);  // already owner-only: not counted
    MakeFolder(folder / "server", 0775);
    MakeFile(folder / "server" / "server.db", 0664);
    auto sweep = base::MakeOwnerOnlyDataFolder(folder);
    ASSERT_TRUE(sweep.has_value());
    // The four are the folder itself, settings.json, the server folder and server.db inside it.
    // This shows that the sweep goes into subfolders and counts its own root.
    EXPECT_EQ(sweep->narrowed, 4);
    EXPECT_EQ(PermissionBits(folder), 0700u);
    EXPECT_EQ(PermissionBits(folder / "settings.json"), 0600u);
    EXPECT_EQ(PermissionBits(folder / "prefs.db"), 0600u);
    EXPECT_EQ(PermissionBits(folder / "server"), 0700u);
    EXPECT_EQ(PermissionBits(folder / "server" / "server.db"), 0600u);

    EXPECT_EQ(base::MakeOwnerOnlyDataFolder(folder)->narrowed, 0) << "a second start finds nothing to narrow";
}

TEST_F(OwnerOnlyFiles, ALinkInTheDataFolderIsNotFollowed) {
    auto folder = dir_.Path() / "data";
    MakeFolder(folder, 0700);
    MakeFile(dir_.Path() / "elsewhere.txt", 0644);
    // chmod follows links, so a sweep that applied it to each entry would turn the target's 0644
    // into 0600 outside the data folder.
    std::filesystem::create_symlink(dir_.Path() / "elsewhere.txt", folder / "link");
    auto sweep = base::MakeOwnerOnlyDataFolder(folder);
    ASSERT_TRUE(sweep.has_value());
    EXPECT_EQ(sweep->narrowed, 0);
    EXPECT_EQ(PermissionBits(dir_.Path() / "elsewhere.txt"), 0644u);
}

TEST_F(OwnerOnlyFiles, ADataFolderThatIsAFileIsRefused) {
    MakeFile(dir_.Path() / "data", 0644);
    EXPECT_FALSE(base::MakeOwnerOnlyDataFolder(dir_.Path() / "data").has_value());
    // The second path has a regular file as its parent, so the folder can't be created at all.
    EXPECT_FALSE(base::MakeOwnerOnlyDataFolder(dir_.Path() / "data" / "below").has_value());
}

TEST_F(OwnerOnlyFiles, AppendingCreatesAnOwnerOnlyFileAndKeepsWhatWasThere) {
    auto file = dir_.Path() / "events.jsonl";
    ASSERT_TRUE(base::AppendToFile(file, "one\n", 0600));
    ASSERT_TRUE(base::AppendToFile(file, "two\n", 0600));
    EXPECT_EQ(PermissionBits(file), 0600u);
    EXPECT_EQ(base::ReadWholeFile(file), "one\ntwo\n");
    // Appending creates the file but not the folder that should hold it.
    EXPECT_FALSE(base::AppendToFile(dir_.Path() / "missing" / "file", "x", 0600));
}

TEST_F(OwnerOnlyFiles, AnOwnerOnlyFolderIsMadeWithItsParents) {
    auto folder = dir_.Path() / "data" / "url_pictures";
    ASSERT_TRUE(base::MakeOwnerOnlyFolder(folder));
    EXPECT_EQ(PermissionBits(folder), 0700u);
}

// Nothing but the written file: no temporary file is left beside it.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    // Looks at this folder only and doesn't descend, so a subfolder counts as one entry.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST_F(OwnerOnlyFiles, AtomicWriteReplacesTheFileWithExactlyTheGivenMode) {
    auto file = dir_.Path() / "data.txt";
    ASSERT_TRUE(base::WriteFileAtomically(file, "first", 0644));
    // The second write asks for a narrower mode than the file has. A result of 0600 shows that the
    // mode comes from the latest call and is not kept from the replaced file.
    ASSERT_TRUE(base::WriteFileAtomically(file, "second", 0600));
    EXPECT_EQ(base::ReadWholeFile(file), "second");
    EXPECT_EQ(PermissionBits(file), 0600u);
    EXPECT_EQ(EntriesIn(dir_.Path()), 1u);
    // As with appending, a missing parent folder makes the write fail.
    EXPECT_FALSE(base::WriteFileAtomically(dir_.Path() / "no" / "folder" / "file", "x", 0600));
}

TEST_F(OwnerOnlyFiles, CreatingFailsOnAnExistingFileAndKeepsIt) {
    auto file = dir_.Path() / "secret.json";
    // The first call succeeds because nothing exists yet, so Fail acts as "create only".
    ASSERT_TRUE(base::WriteFileAtomically(file, "winner", 0600, {.ifExists = base::IfExists::Fail}));
    EXPECT_FALSE(base::WriteFileAtomically(file, "loser", 0600, {.ifExists = base::IfExists::Fail}));
    EXPECT_EQ(base::ReadWholeFile(file), "winner");
    // The refused write must also clean up after itself: one entry means that no temporary file
    // stayed behind.
    EXPECT_EQ(EntriesIn(dir_.Path()), 1u);
}

TEST_F(OwnerOnlyFiles, ReadingAMissingFileGivesNothing) {
    // The empty optional lets a caller tell a missing file from an empty one.
    EXPECT_EQ(base::ReadWholeFile(dir_.Path() / "absent"), std::nullopt);
}

}  // namespace
