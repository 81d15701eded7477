/*
 * Sends slot batches to the fixture's server through user/auto_login and checks what is paid and
 * confirmed. The device numbers its batches, and the server answers with sync_times, the highest
 * id it has dealt with, so a batch sent again is not paid again. PaidByClient works out the
 * expected pay from the plan that the login returned. SetUp logs in a guest and keeps the plan,
 * the token and an open theme for the tests.
 */
#include <cmath>

#include "support/SlotPlay.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using testsupport::Batches;
using testsupport::FirstOpenTheme;
using testsupport::PaidByClient;

class SyncBatches : public ServerFixture {
protected:
    // The order matters: the base class has to set up the server before Guest can log in, and the
    // configs call needs the token from that login.
    void SetUp() override {
        ServerFixture::SetUp();
        login_ = Guest();
        token_ = login_["authorization"];
        theme_ = FirstOpenTheme(login_["slots_info"]);
        configs_ = Call("configs", {}, token_)["data"];
    }

    json login_;
    std::string token_;
    int theme_ = 0;
    json configs_;
};

TEST_F(SyncBatches, BatchIsPaidOnceAndConfirmedBySyncTimes) {
    // Worked out from the plan at login, which is what the device plays from. The answer's
    // slots_info already has these spins taken off.
    auto expected = PaidByClient(login_["slots_info"], theme_, 2, configs_);
    auto first = Call("user/auto_login", {{"slots_info", Batches({{0, {theme_, theme_}}})}}, token_);
    ASSERT_EQ(first["code"], 0) << first.dump();
    const json& slots = first["data"]["slots_info"];
    EXPECT_EQ(slots["sync_times"], 0);
    // Themes count from 1 and the arrays from 0. Two of the six rounds are played, so 4 are left.
    EXPECT_EQ(slots["status"][static_cast<std::size_t>(theme_ - 1)], 4);
    EXPECT_EQ(slots["total_play_slots"], 2);
    EXPECT_EQ(first["data"]["balance"]["chips"], 1000 + expected.chips);
    // Money arrives as a decimal number, so the comparison allows half a cent.
    EXPECT_NEAR(first["data"]["balance"]["money"].get<double>(), expected.money, 0.005);

    // The device did not see the answer and sends batch 0 again with batch 1.
    Advance(5);
    auto second =
        Call("user/auto_login", {{"slots_info", Batches({{0, {theme_, theme_}}, {1, {theme_}}})}}, token_);
    ASSERT_EQ(second["code"], 0);
    EXPECT_EQ(second["data"]["slots_info"]["sync_times"], 1);
    EXPECT_EQ(second["data"]["slots_info"]["status"][static_cast<std::size_t>(theme_ - 1)], 3);
    // Only the one spin of batch 1 is added: 2 + 1 = 3. Applying batch 0 again would give 5.
    EXPECT_EQ(second["data"]["slots_info"]["total_play_slots"], 3);
}

TEST_F(SyncBatches, BatchesApplyInAscendingIdOrder) {
    // Batch 3 is listed before batch 2 on purpose. If it were applied in that order, sync_times
    // would reach 3 first and batch 2 would be dropped as already confirmed, leaving one spin
    // instead of two.
    auto out = Call("user/auto_login", {{"slots_info", Batches({{3, {theme_}}, {2, {theme_}}})}}, token_);
    ASSERT_EQ(out["code"], 0);
    EXPECT_EQ(out["data"]["slots_info"]["sync_times"], 3);
    EXPECT_EQ(out["data"]["slots_info"]["total_play_slots"], 2);
    Advance(1);
    // An id at or below sync_times is confirmed, never applied again.
    auto late = Call("user/auto_login", {{"slots_info", Batches({{1, {theme_}}})}}, token_);
    EXPECT_EQ(late["data"]["slots_info"]["sync_times"], 3);
    EXPECT_EQ(late["data"]["slots_info"]["total_play_slots"], 2);
}

TEST_F(SyncBatches, SpinsBeyondTheGrantedRoundsAreRefused) {
    std::vector<int> tooMany(10, theme_);
    // Ten spins on a theme with six rounds, then a batch for themes 0 and 13, which lie just
    // outside 1 to 12.
    auto out = Call("user/auto_login", {{"slots_info", Batches({{0, tooMany}, {1, {0, 13}}})}}, token_);
    ASSERT_EQ(out["code"], 0);
    EXPECT_EQ(out["data"]["slots_info"]["total_play_slots"], 6);
    // Refused spins do not hold back the confirmation: batch 1 pays nothing and is still
    // confirmed.
    EXPECT_EQ(out["data"]["slots_info"]["sync_times"], 1);
}

TEST_F(SyncBatches, PlayedOutThemeCoolsDownThenRefills) {
    std::vector<int> visit(6, theme_);
    auto out = Call("user/auto_login", {{"slots_info", Batches({{0, visit}})}}, token_);
    const json& slots = out["data"]["slots_info"];
    auto index = static_cast<std::size_t>(theme_ - 1);
    EXPECT_EQ(slots["status"][index], 0);
    // count_down holds the time at which the theme opens, not the seconds that remain.
    std::int64_t opensAt = slots["count_down"][index];
    EXPECT_GT(opensAt, Now());
    // Moves the clock exactly to the opening time, so the theme must be open at that second and
    // not one later.
    Advance(opensAt - Now());
    auto later = Call("user/auto_login", {}, token_);
    EXPECT_EQ(later["data"]["slots_info"]["status"][index], 6);
    EXPECT_EQ(later["data"]["slots_info"]["count_down"][index], 0);
}

TEST_F(SyncBatches, GuestLoginConfirmsBatchesOfAnotherPlanWithoutPaying) {
    // The batches were played on some other plan, so their results say nothing about the new
    // guest's. They are confirmed up to id 5, but neither the spins nor the chips count.
    auto guest = Guest({{"slots_info", Batches({{4, {1, 1}}, {5, {2}}})}});
    EXPECT_EQ(guest["slots_info"]["sync_times"], 5);
    EXPECT_EQ(guest["slots_info"]["total_play_slots"], 0);
    EXPECT_EQ(guest["balance"]["chips"], 1000);
}

TEST_F(SyncBatches, DoubledWinPaysTwice) {
    // Find a paying round at the head of the queue (no jackpot for the theme's first round).
    json plan = login_["slots_info"];
    auto expected = PaidByClient(plan, theme_, 1, configs_);
    // Written out by hand because the doubled spin needs a multiple_info entry beside its data.
    // The field travels as JSON text, hence the dump below.
    json list = json::array({{{"id", 0},
                              {"data", {theme_}},
                              {"multiple_info", {{{"network_name", "net"}, {"network_id", "10014_net"}}}}}});
    auto out = Call("user/auto_login", {{"slots_info", list.dump()}}, token_);
    // The win is doubled, not the 1000 chips the guest starts with.
    EXPECT_EQ(out["data"]["balance"]["chips"], 1000 + 2 * expected.chips);
    EXPECT_NEAR(out["data"]["balance"]["money"].get<double>(), 2 * expected.money, 0.005);
}

}  // namespace
}  // namespace gameserver::test
