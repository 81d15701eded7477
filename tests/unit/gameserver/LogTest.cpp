#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "gameserver/Log.h"

namespace gameserver {
namespace {

// The server log is shared by every test of this program: each test starts
// and leaves it at its default level.
class ServerLog : public ::testing::Test {
protected:
    void SetUp() override { Log::SetLevel(Log::Level::Info); }
    void TearDown() override { Log::SetLevel(Log::Level::Info); }
};

TEST_F(ServerLog, NamesItselfAndTheLevelOnEveryLine) {
    testing::internal::CaptureStderr();
    Log::Info("listening");
    Log::Warning("refused\nforged");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[reelhouse-server] info: listening\n[reelhouse-server] warning: refused forged\n");
}

TEST_F(ServerLog, ItsLevelIsItsOwnAndNotTheProcessLog) {
    base::Log::SetEnabled(false);
    Log::SetLevel(Log::Level::Warning);
    EXPECT_EQ(Log::GetLevel(), Log::Level::Warning);
    testing::internal::CaptureStderr();
    Log::Info("below the level");
    Log::Error("shown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[reelhouse-server] error: shown\n");
}

}  // namespace
}  // namespace gameserver
