/*
 * Drives the preference store through real files in throwaway folders: a test writes through
 * Prefs, closes or drops it, and reads the result back after reopening. Plain values and secrets
 * live in separate database files, prefs.db and secure/credentials.db, so several tests check
 * both. The durability test puts the writer in a child process that ends by SIGKILL and lets the
 * parent judge what reached the disk. The last two tests cover a store with no folder behind it,
 * where DataDir() is empty and values are held in memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>

#include "engine/Prefs.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testsupport::LogCapture;
using testsupport::PermissionBits;
using testsupport::TempDir;

// Binary mode and a raw stream buffer copy keep the bytes as stored. A file that cannot be opened
// gives an empty string, so a comparison with non-empty bytes then fails.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `work` in a child process that SIGKILLs itself the moment work returns,
// so nothing after the call (destructors, exit handlers) can save the data.
void RunAndKill(const std::function<void()>& work) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::umask(0);  // the store's permissions must not depend on the umask
        work();
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    // Blocks until the child has ended, so the caller reopens the files only after the writer is
    // gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that leaves through _exit, as with code 2 when Open fails, was not signalled and
    // fails here with its raw status printed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

TEST(Prefs, EachKindReadsBackOnlyUnderItsOwnKind) {
    TempDir dir;
    engine::Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    const std::string longText(2048, 'x');
    // The length is given because construction from the bare literal would stop at the NUL and
    // keep only "a".
    const std::string withNul("a\0b", 3);
    prefs.SetInt("int", -7);
    prefs.SetFloat("float", 2.5f);
    prefs.SetString("string", "hello");
    prefs.SetString("long", longText);
    prefs.SetString("nul", withNul);

    EXPECT_EQ(prefs.GetInt("int", 1), -7);
    // Asking under another kind gives the caller's default, not a conversion: 9.5 comes back here,
    // where a converted value would be -7.0.
    EXPECT_EQ(prefs.GetFloat("int", 9.5f), 9.5f);
    EXPECT_EQ(prefs.GetString("int", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("float", 0), 2.5f);
    EXPECT_EQ(prefs.GetInt("float", 3), 3);
    EXPECT_EQ(prefs.GetString("string", ""), "hello");
    EXPECT_EQ(prefs.GetInt("string", 4), 4);
    EXPECT_EQ(prefs.GetString("long"), longText);
    EXPECT_EQ(prefs.GetString("nul"), withNul);
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    EXPECT_FALSE(prefs.HasKey("missing"));

    prefs.SetString("int", "now a string");  // a key changes kind when written anew
    // The string replaced the integer under the same key, so the old -7 is gone and the default 5
    // comes back.
    EXPECT_EQ(prefs.GetInt("int", 5), 5);
    EXPECT_EQ(prefs.GetString("int"), "now a string");
}

TEST(Prefs, ValuesAndDeletionsSurviveReopening) {
    TempDir dir;
    {
        engine::Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetInt("kept", 1);
        prefs.SetInt("deleted", 2);
        prefs.DeleteKey("deleted");
        prefs.SetSecret("PlayerAuth", "token-1");
    }
    // A second object knows nothing of the first, so what it reads must have come from the files.
    engine::Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    EXPECT_FALSE(prefs.HasKey("deleted"));
    EXPECT_EQ(prefs.GetSecret("PlayerAuth"), "token-1");
    EXPECT_FALSE(prefs.HasKey("PlayerAuth")) << "secrets stay out of the plain store";

    // Clears plain values and secrets alike; the reopening below shows that neither comes back
    // from disk.
    prefs.DeleteAll();
    prefs.Close();
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_FALSE(prefs.HasKey("kept"));
    EXPECT_FALSE(prefs.HasSecret("PlayerAuth"));
}

// Pairs a write with the read that must find it again. The two run in different processes on
// different Prefs objects, so the folder is all they share.
struct DurabilityCase {
    const char* name;
    std::function<void(engine::Prefs&)> write;
    std::function<std::string(engine::Prefs&)> read;
};

TEST(Prefs, EverySetIsOnDiskWhenItReturns) {
    const DurabilityCase cases[] = {
        {"plain", [](engine::Prefs& p) { p.SetString("SyncData", "{\"sync_times\":3}"); },
         [](engine::Prefs& p) { return p.GetString("SyncData"); }},
        {"protected", [](engine::Prefs& p) { p.SetSecret("PlayerPassword", "{\"sync_times\":3}"); },
         [](engine::Prefs& p) { return p.GetSecret("PlayerPassword"); }},
    };
    for (const DurabilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RunAndKill([&] {
            engine::Prefs prefs;
            // A gtest failure recorded in the child would be lost with it, so a failed Open is
            // passed to the parent as an exit code.
            if (!prefs.Open(dir.Path())) {
                ::_exit(2);
            }
            c.write(prefs);
        });
        engine::Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        EXPECT_EQ(c.read(prefs), "{\"sync_times\":3}");

        // Made by the child under umask 0, still owner-only: both stores and their journals.
        EXPECT_EQ(PermissionBits(dir.Path() / "secure"), 0700u);
        EXPECT_EQ(PermissionBits(dir.Path() / "secure" / "credentials.db"), 0600u);
        EXPECT_EQ(PermissionBits(dir.Path() / "prefs.db"), 0600u);
        for (const char* store : {"secure/credentials.db", "prefs.db"}) {
            for (const char* side : {"-wal", "-shm", "-journal"}) {
                auto file = dir.Path() / (std::string(store) + side);
                // A side file need not exist at this moment, so an absent one is skipped instead
                // of failing the case.
                if (std::filesystem::exists(file)) {
                    EXPECT_EQ(PermissionBits(file), 0600u) << file;
                }
            }
        }
    }
}

TEST(Prefs, OpenNarrowsAWiderSecureFolder) {
    TempDir dir;
    // Made before Open so that the folder is found, not created; the explicit chmod then gives
    // 0755 whatever the umask is.
    std::filesystem::create_directories(dir.Path() / "secure");
    ::chmod((dir.Path() / "secure").c_str(), 0755);
    engine::Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_EQ(PermissionBits(dir.Path() / "secure"), 0700u);
}

TEST(Prefs, ADamagedStoreIsReportedKeptAsideAndReplaced) {
    const std::string garbage(3000, '\x5a');
    for (const char* relative : {"prefs.db", "secure/credentials.db"}) {
        SCOPED_TRACE(relative);
        TempDir dir;
        std::filesystem::path file = dir.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // Damages the same path twice in one folder: the copies must be numbered .corrupt-1 and
        // .corrupt-2, so the second does not overwrite the first.
        for (int round = 1; round <= 2; ++round) {
            // The temporary stream closes at the end of this statement, so the garbage is in the
            // file before Open looks at it.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
            LogCapture log;
            engine::Prefs prefs;
            EXPECT_TRUE(prefs.Open(dir.Path()));
            EXPECT_TRUE(log.Contains(file.string() + " is not a readable database"));
            auto aside = file.string() + ".corrupt-" + std::to_string(round);
            EXPECT_TRUE(log.Contains(aside));
            EXPECT_EQ(ReadFile(aside), garbage);

            prefs.SetInt("after", round);
            prefs.SetSecret("token", "s3cret-value");
            prefs.Close();
            ASSERT_TRUE(prefs.Open(dir.Path()));
            EXPECT_EQ(prefs.GetInt("after"), round);
            EXPECT_EQ(prefs.GetSecret("token"), "s3cret-value");
            EXPECT_FALSE(log.Contains("s3cret-value"));
        }
        EXPECT_EQ(PermissionBits(dir.Path() / "secure" / "credentials.db"), 0600u);
    }
}

TEST(Prefs, AnUnusableDataFolderFallsBackToMemory) {
    TempDir dir;
    // A regular file as parent makes the path impossible to create even for root, whom removed
    // permissions would not stop.
    std::ofstream(dir.Path() / "file") << "not a folder";
    LogCapture log;
    engine::Prefs prefs;
    EXPECT_FALSE(prefs.Open(dir.Path() / "file" / "data"));
    EXPECT_TRUE(log.Contains("cannot use the data folder"));
    EXPECT_TRUE(prefs.DataDir().empty());
    prefs.SetString("k", "v");
    prefs.SetSecret("s", "secret");
    EXPECT_EQ(prefs.GetString("k"), "v");
    EXPECT_EQ(prefs.GetSecret("s"), "secret");
}

TEST(Prefs, SharedStoreWorksInMemoryBeforeOpen) {
    engine::Prefs& shared = engine::Prefs::Shared();
    // Holds only while nothing else in this process has opened the shared store.
    ASSERT_TRUE(shared.DataDir().empty());
    shared.SetInt("PrefsTest.shared", 11);
    EXPECT_EQ(shared.GetInt("PrefsTest.shared"), 11);
    // The store outlives this test, so the key is taken out again for whoever uses it next.
    shared.DeleteKey("PrefsTest.shared");
    EXPECT_FALSE(shared.HasKey("PrefsTest.shared"));
}

}  // namespace
