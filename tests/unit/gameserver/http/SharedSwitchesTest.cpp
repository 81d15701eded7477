/*
 * Checks that operator switches (maintenance, clock offset, faults) live in the shared storage and
 * not in the memory of the server that received them. The fixture's own server answers Call, Send
 * and Admin, while OperatorAdmin posts to a second server opened on the same data folder and
 * clock. A test usually sets a switch on the operator side and looks for its effect in the next
 * player request. The last tests restart servers to see what a stored switch does at start.
 */
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

// Two servers on one storage, as two processes behind a proxy: the operator
// talks to one, the players to the other. Switch reads are not cached, so
// "the next request" is exact.
class SharedSwitches : public ServerFixture {
protected:
    void Customize(ServerOptions& options) override { options.switchesMaxAge = std::chrono::microseconds(0); }

    void SetUp() override {
        ServerFixture::SetUp();
        // Customize is passed on by hand, so that this server also reads its switches afresh each
        // time.
        operatorSide_ = testsupport::StartInProcessServer(
            dataDir_, 7, [this] { return now_.load(); },
            [this](ServerOptions& options) { Customize(options); });
    }

    void TearDown() override {
        // This server uses the fixture's data folder and reads now_ through its clock callback, so
        // it is stopped before the fixture is torn down.
        operatorSide_.reset();
        ServerFixture::TearDown();
    }

    json OperatorAdmin(const std::string& action, const json& input) {
        return testsupport::PostAdmin(*operatorSide_, action, input);
    }

    std::unique_ptr<GameServer> operatorSide_;
};

TEST_F(SharedSwitches, MaintenanceSwitchedOnOneServerStopsTheOther) {
    ASSERT_EQ(OperatorAdmin("maintenance", {{"on", true}})["code"], 0);
    EXPECT_EQ(Call("upgrade/check")["code"], 1);
    ASSERT_EQ(OperatorAdmin("maintenance", {{"on", false}})["code"], 0);
    EXPECT_EQ(Call("upgrade/check")["code"], 0);
}

TEST_F(SharedSwitches, TheClockOffsetOfOneServerMovesTheOther) {
    ASSERT_EQ(OperatorAdmin("time_offset", {{"seconds", 7200}})["code"], 0);
    EXPECT_EQ(Call("upgrade/check", {}, {}, Now() + 7200)["time"], Now() + 7200);
}

TEST_F(SharedSwitches, AFaultSetOnOneServerHitsTheOther) {
    ASSERT_EQ(OperatorAdmin("fault", {{"path", "upgrade/check"}, {"kind", "http500"}})["code"], 0);
    // Send gives the raw HTTP response, needed here because the fault shows in the status and not
    // in a JSON code.
    auto hit = Send("upgrade/check", {});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->status, 500);
    ASSERT_EQ(OperatorAdmin("fault/clear", json::object())["code"], 0);
    EXPECT_EQ(Call("upgrade/check")["code"], 0);
}

TEST_F(SharedSwitches, TwoOperatorsChangingDifferentSwitchesKeepBoth) {
    ASSERT_EQ(OperatorAdmin("fault", {{"path", "configs"}, {"kind", "delay"}})["code"], 0);
    // The second fault goes in through the other server, whose answer must list both. A server
    // that wrote back only the faults it had set itself would give 1.
    auto faults = Admin("fault", {{"path", "message/list"}, {"kind", "drop"}})["data"]["faults"];
    EXPECT_EQ(faults.size(), 2u) << faults.dump();
}

TEST_F(SharedSwitches, ASwitchOutlivesTheServersThatSetIt) {
    ASSERT_EQ(OperatorAdmin("maintenance", {{"on", true}})["code"], 0);
    // With both servers gone, the data folder is the only place the switch can come from.
    operatorSide_.reset();
    server_.reset();
    server_ = testsupport::StartInProcessServer(dataDir_, 7, [this] { return now_.load(); });
    // The client is rebuilt for the port of the new server.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    EXPECT_EQ(Call("upgrade/check")["code"], 1);
}

TEST_F(SharedSwitches, AStartOffsetReplacesTheStoredOneAndNoneKeepsIt) {
    ASSERT_EQ(OperatorAdmin("time_offset", {{"seconds", 60}})["code"], 0);
    // Started without an offset, the new server must leave the stored 60 seconds alone.
    operatorSide_ = testsupport::StartInProcessServer(dataDir_, 7, [this] { return now_.load(); });
    EXPECT_EQ(Call("upgrade/check", {}, {}, Now() + 60)["time"], Now() + 60);
    operatorSide_ = testsupport::StartInProcessServer(
        dataDir_, 7, [this] { return now_.load(); },
        [](ServerOptions& options) { options.timeOffsetSeconds = 5; });
    // The start offset replaces the stored one and is not added to it: the answer is Now() + 5,
    // not Now() + 65. The player side was not restarted and picks the change up from storage.
    EXPECT_EQ(Call("upgrade/check", {}, {}, Now() + 5)["time"], Now() + 5);
}

}  // namespace
}  // namespace gameserver::test
