// The pass-day and online-time monitors across repeated logins.
#include "ClientServerFixture.h"
#include "gameserver/http/FaultInjection.h"

namespace integration {
namespace {

using game::GameData;

class Monitors : public ClientServerFixture {
protected:
    // The connection-lost dialog, then the chain again from the start.
    void LoseTheConnectionAndLogInAgain() {
        server_->Faults().Set({"message/list", gameserver::FaultKind::Http500, 1.0, 0});
        api_->GetMessage();
        ASSERT_TRUE(RunUntil([this] { return connectionLost_ > 0; }));
        server_->Faults().Clear();
        ASSERT_TRUE(LoginToConfig());
        Settle();
    }

    // Simulated minutes of real time on the client's engine.
    void RunMinutes(int minutes) { engine_->RunFrames(minutes * 240, 0.25); }
};

TEST_F(Monitors, AfterASecondConfigurationOnlineTimeCountsOneMinutePerMinute) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    LoseTheConnectionAndLogInAgain();

    int before = GameData::DailyOnlineTime();
    RunMinutes(3);
    EXPECT_EQ(GameData::DailyOnlineTime() - before, 3);
}

}  // namespace
}  // namespace integration
