// The shared test helpers keep their promises: folders of their own that go
// away, names that read, logs that come back, ports that refuse.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "support/CaseNames.h"
#include "support/ClosedPort.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Both folders are alive at once in one process and one test, so the test name and process id
// can't tell them apart; whatever follows the last dash of the checked prefix has to differ.
TEST(TempDir, IsNamedAfterTheTestAndTheProcessAndIsFreshEachTime) {
    testsupport::TempDir first;
    testsupport::TempDir second;
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(first.Path().parent_path(), fs::temp_directory_path());
    const std::string name = first.Path().filename().string();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check that leaves the varying tail open.
    EXPECT_EQ(name.rfind("reelhouse-TempDir-IsNamedAfterTheTestAndTheProcessAndIsFreshEachTime-" +
                             std::to_string(::getpid()) + "-",
                         0),
              0u)
        << name;
    EXPECT_TRUE(fs::is_directory(first.Path()));
    EXPECT_TRUE(fs::is_empty(first.Path()));
}

TEST(TempDir, GoesAwayWithWhatIsInItEvenReadOnlyFolders) {
    fs::path kept;
    {
        // The inner block ends the folder's life before the last check, so the path is copied out
        // to outlive it.
        testsupport::TempDir dir;
        kept = dir.Path();
        const auto file = dir.Write("a/b/c.txt", "bytes");
        EXPECT_EQ(file, dir.Path() / "a/b/c.txt");
        EXPECT_EQ(testsupport::ReadFileBytes(file), "bytes");
        // The inner folder is locked first: once "a" loses its execute bit, an ordinary user can
        // no longer reach "a/b" by path. Cleanup then meets a folder it can't write to inside one
        // it can't enter.
        fs::permissions(dir.Path() / "a" / "b", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(dir.Path() / "a", fs::perms::owner_read);
    }
    EXPECT_FALSE(fs::exists(kept));
}

struct NameCase {
    const char* name;
    const char* text;
    const char* expected;
};

class CaseNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CaseNames, TurnTextIntoATestName) {
    EXPECT_EQ(testsupport::CaseName(GetParam().text), GetParam().expected);
}

// Punctuation parts words and digits stay, so "'11202' day 5" gives "11202Day5", while
// "nonOrganic" only has its first letter raised. Text with nothing usable, such as "--", becomes
// "Empty", because GoogleTest refuses an empty parameter name.
INSTANTIATE_TEST_SUITE_P(Texts, CaseNames,
                         ::testing::Values(NameCase{"Words", "wraps at the word", "WrapsAtTheWord"},
                                           NameCase{"Underscores", "up_counts", "UpCounts"},
                                           NameCase{"CamelCaseStays", "nonOrganic", "NonOrganic"},
                                           NameCase{"PunctuationAndDigits", "'11202' day 5", "11202Day5"},
                                           NameCase{"NonAsciiIsDropped", "रोज़ prize", "Prize"},
                                           NameCase{"EmptyText", "", "Empty"},
                                           NameCase{"OnlyPunctuation", "--", "Empty"}),
                         testsupport::NameField{});

TEST(LogCapture, KeepsLinesFromEveryThreadAndRestoresTheSwitch) {
    // Logging starts switched off so that the capture has to turn it on, and the last check can
    // tell a restored switch from one left on.
    engine::Log::SetEnabled(false);
    {
        testsupport::LogCapture log;
        EXPECT_TRUE(engine::Log::Enabled());
        std::vector<std::thread> writers;
        for (int i = 0; i < 4; ++i) {
            writers.emplace_back([i] {
                for (int line = 0; line < 100; ++line) {
                    engine::Log::Info("writer " + std::to_string(i));
                }
            });
        }
        // Joining first means every write is done before counting: 4 writers times 100 lines makes
        // 400. Order between threads is not checked.
        for (auto& writer : writers) {
            writer.join();
        }
        EXPECT_EQ(log.Lines().size(), 400u);
        EXPECT_EQ(log.Count("writer 3"), 100);
        EXPECT_EQ(log.LinesWith("writer 0").size(), 100u);
        // Writers are numbered 0 to 3, so this text was never logged.
        EXPECT_FALSE(log.Contains("writer 4"));
        log.Clear();
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_FALSE(engine::Log::Enabled());
}

TEST(ScopedEnv, SetsOrRemovesAndPutsBackWhatWasThere) {
    ::setenv("REELHOUSE_SUPPORT_TEST", "before", 1);
    {
        testsupport::ScopedEnv changed("REELHOUSE_SUPPORT_TEST", std::string("during"));
        EXPECT_STREQ(std::getenv("REELHOUSE_SUPPORT_TEST"), "during");
        {
            // An empty optional removes the variable. Scopes nest, so leaving this one brings back
            // "during", the value it found, and not the outermost "before".
            testsupport::ScopedEnv removed("REELHOUSE_SUPPORT_TEST", std::nullopt);
            EXPECT_EQ(std::getenv("REELHOUSE_SUPPORT_TEST"), nullptr);
        }
        EXPECT_STREQ(std::getenv("REELHOUSE_SUPPORT_TEST"), "during");
    }
    EXPECT_STREQ(std::getenv("REELHOUSE_SUPPORT_TEST"), "before");
    ::unsetenv("REELHOUSE_SUPPORT_TEST");
}

TEST(ClosedPort, RefusesConnectionsWhileItLives) {
    testsupport::ClosedPort port;
    EXPECT_GT(port.Port(), 0);
    EXPECT_EQ(port.Url("/api/"), "http://127.0.0.1:" + std::to_string(port.Port()) + "/api/");
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    // Stops here on failure, since connecting on a bad descriptor would also return -1, but for
    // the wrong reason.
    ASSERT_GE(client, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port.Port()));
    const int result = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Saved before the close, which may overwrite errno.
    const int error = errno;
    ::close(client);
    EXPECT_EQ(result, -1);
    // A result of -1 alone could also mean a timeout or an unreachable network; this code shows
    // that the port itself refused.
    EXPECT_EQ(error, ECONNREFUSED);
}

}  // namespace
