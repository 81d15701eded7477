// "slots/reward": the spins a client reports are paid from the plan the
// server issued, each batch once and in ascending id order, and the plan is
// refilled. Content that the plan does not allow is confirmed and skipped.

#include <functional>

#include "support/CaseNames.h"
#include "unit/gameserver/features/SlotsFixture.h"

namespace gameserver::test {
namespace {

using SlotsReward = SlotsFixture;

TEST_F(SlotsReward, AVisitOfSixSpinsIsPaidFromThePlanAndConfirmed) {
    auto expected = PayoutOf(player_, Spins(1, 6));
    json before = player_.balance;

    json answer = Reward(player_, {{0, Spins(1, 6)}});

    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(Chips(player_.balance), Chips(before) + expected.chips);
    EXPECT_EQ(Cents(player_.balance), Cents(before) + expected.moneyCents);
    EXPECT_EQ(player_.slots["sync_times"], 0);
    EXPECT_EQ(player_.slots["total_play_slots"], 6);
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 0);
    for (const char* key : {"balance", "info", "item_info", "cash_info", "other_ad_info", "pop_info",
                            "lotto_item", "fruit_info", "money_box_info", "upi"}) {
        EXPECT_TRUE(answer["data"].contains(key)) << key;
    }
    EXPECT_EQ(answer["data"]["fruit_info"], answer["data"]["info"]["fruit_info"]);
    EXPECT_EQ(answer["data"]["money_box_info"], answer["data"]["info"]["money_box_info"]);
}

TEST_F(SlotsReward, TheServersBalanceIsTheClientsAfterEveryAnswer) {
    // The client credits every spin as it plays it; each answer's balance is
    // the login balance plus everything played so far.
    std::int64_t chips = Chips(player_.balance);
    std::int64_t cents = Cents(player_.balance);
    for (int batch = 0; batch < 4; ++batch) {
        int theme = batch + 1;
        auto paid = PayoutOf(player_, Spins(theme, 6));
        chips += paid.chips;
        cents += paid.moneyCents;
        ASSERT_EQ(Reward(player_, {{batch, Spins(theme, 6)}})["code"], 0);
        EXPECT_EQ(Chips(player_.balance), chips) << "after batch " << batch;
        EXPECT_EQ(Cents(player_.balance), cents) << "after batch " << batch;
    }
    EXPECT_EQ(Chips(LoginNow(player_)["balance"]), chips);
}

TEST_F(SlotsReward, TheLoginAppliesTheSameBatchesTheSameWay) {
    auto expected = PayoutOf(player_, Spins(3, 4));
    json before = player_.balance;
    Advance(1);
    json login = Call("user/auto_login", {{"slots_info", testsupport::BatchesText({{0, Spins(3, 4)}})}},
                      player_.token)["data"];
    EXPECT_EQ(Chips(login["balance"]), Chips(before) + expected.chips);
    EXPECT_EQ(login["slots_info"]["sync_times"], 0);
    player_.token = login["authorization"];
    json again = Reward(player_, {{0, Spins(3, 4)}});
    EXPECT_EQ(Chips(player_.balance), Chips(login["balance"])) << "the batch was applied by the login";
}

// ---- the replay of batch content, a table of cases ----

struct ReplayCase {
    std::string name;
    std::function<void(json&)> economy = nullptr;              // edits of the economy; empty: the seeded one
    std::vector<std::string> requests = {};                    // the slots_info of each request, in order
    std::vector<Spin> paid = {};                               // what the device paid, in play order
    std::int64_t syncTimes = 0;                                // after the last request
    int spinsCounted = 0;                                      // total_play_slots after the last request
    bool piggy = false;                                        // money-box group B
    std::function<void(const json& slots)> alsoSee = nullptr;  // checks of the last slot record; may be empty
};

class BatchReplay : public SlotsFixture, public ::testing::WithParamInterface<ReplayCase> {
protected:
    BatchReplay() {
        if (GetParam().economy)
            EditEconomy(GetParam().economy);
    }
};

TEST_P(BatchReplay, PaysWhatTheDevicePaidFromThePlan) {
    const ReplayCase& c = GetParam();
    auto expected = PayoutOf(player_, c.paid, c.piggy);
    json before = player_.balance;
    for (const auto& batches : c.requests) {
        json answer = Send(player_, "slots/reward", {{"slots_info", batches}});
        ASSERT_EQ(answer["code"], 0) << answer.dump();
    }
    EXPECT_EQ(Chips(player_.balance), Chips(before) + expected.chips);
    EXPECT_EQ(Cents(player_.balance), Cents(before) + expected.moneyCents);
    EXPECT_EQ(player_.slots["money_box_info"]["total"].get<double>(),
              static_cast<double>(expected.piggyChips));
    EXPECT_EQ(player_.slots["sync_times"], c.syncTimes);
    EXPECT_EQ(player_.slots["total_play_slots"], c.spinsCounted);
    if (c.alsoSee)
        c.alsoSee(player_.slots);
}

std::string Text(const std::vector<SpinBatch>& batches) {
    return testsupport::BatchesText(batches);
}

const Spin kDoubled{1, true};

std::vector<ReplayCase> ReplayCases() {
    return {
        {.name = "a jackpot appointment pays money on the spin it names",
         .economy = [](json& e) { e["themes"][0]["jackpot_chance"] = 1.0; },
         .requests = {Text({{0, Spins(1, 6)}})},
         .paid = Spins(1, 6),
         .spinsCounted = 6,
         .alsoSee =
             [](const json& slots) {
                 for (const auto& appointment : slots["jackpot"])
                     EXPECT_NE(appointment["theme"], 1) << "the appointment was kept";
             }},
        {.name = "a spin doubled by an ad pays twice",
         .requests = {Text({{0, {kDoubled, Spin{1}, kDoubled}}})},
         .paid = {kDoubled, Spin{1}, kDoubled},
         .spinsCounted = 3},
        {.name = "chips in money box group B pay nine tenths and bank a tenth",
         .economy =
             [](json& e) {
                 e["abtest"]["money_box"] = {{"B", 1}};
             },
         .requests = {Text({{0, Spins(1, 6)}})},
         .paid = Spins(1, 6),
         .spinsCounted = 6,
         .piggy = true},
        {.name = "a doubled chips win in money box group B banks a tenth of the double",
         .economy =
             [](json& e) {
                 e["abtest"]["money_box"] = {{"B", 1}};
             },
         .requests = {Text({{0, {kDoubled, kDoubled, kDoubled}}})},
         .paid = {kDoubled, kDoubled, kDoubled},
         .spinsCounted = 3,
         .piggy = true},
        {.name = "batches are applied in ascending id order",
         .requests = {Text({{1, Spins(1, 4)}, {0, Spins(1, 3)}})},
         .paid = Spins(1, 7),  // six rounds: the seventh spin is skipped
         .syncTimes = 1,
         .spinsCounted = 6},
        {.name = "a batch repeated in one request pays once",
         .requests = {Text({{0, Spins(1, 2)}, {0, Spins(1, 2)}})},
         .paid = Spins(1, 2),
         .spinsCounted = 2},
        {.name = "a batch repeated in a later request is only confirmed",
         .requests = {Text({{0, Spins(1, 2)}}), Text({{0, Spins(1, 2)}})},
         .paid = Spins(1, 2),
         .spinsCounted = 2},
        {.name = "a batch older than one applied is only confirmed",
         .requests = {Text({{5, Spins(1, 2)}}), Text({{4, Spins(3, 3)}})},
         .paid = Spins(1, 2),
         .syncTimes = 5,
         .spinsCounted = 2},
        {.name = "themes outside one to twelve are skipped",
         .requests = {R"([{"id":0,"data":[0,1,13,-2,1,2000],"multiple_info":[]}])"},
         .paid = Spins(1, 2),
         .spinsCounted = 2},
        {.name = "spins beyond the rounds a theme had are skipped",
         .requests = {Text({{0, Spins(1, 8)}})},
         .paid = Spins(1, 8),
         .spinsCounted = 6},
        {.name = "spins of a theme still cooling down are skipped",
         .requests = {Text({{0, {Spin{5}, Spin{1}, Spin{12}}}})},
         .paid = {Spin{5}, Spin{1}, Spin{12}},
         .spinsCounted = 1},
        {.name = "a spin without a multiple_info entry is not doubled",
         .requests =
             {R"([{"id":0,"data":[1,1,1],"multiple_info":[{"network_name":"TestNetwork","network_id":"10014_TestNetwork"}]}])"},
         .paid = {kDoubled, Spin{1}, Spin{1}},
         .spinsCounted = 3},
        {.name = "extra multiple_info entries are ignored",
         .requests = {R"([{"id":0,"data":[1],"multiple_info":[{"network_name":null,"network_id":null},
              {"network_name":"TestNetwork","network_id":"10014_TestNetwork"}]}])"},
         .paid = {Spin{1}},
         .spinsCounted = 1},
        {.name = "a batch without multiple_info doubles nothing",
         .requests = {R"([{"id":0,"data":[1,1]}])"},
         .paid = Spins(1, 2),
         .spinsCounted = 2},
        {.name = "an empty batch is confirmed",
         .requests = {R"([{"id":3,"data":[],"multiple_info":[]}])"},
         .syncTimes = 3},
    };
}

INSTANTIATE_TEST_SUITE_P(Content, BatchReplay, ::testing::ValuesIn(ReplayCases()), testsupport::NameField{});

}  // namespace
}  // namespace gameserver::test
