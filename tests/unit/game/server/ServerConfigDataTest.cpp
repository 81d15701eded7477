/*
 * Feeds ServerConfigData small JSON payloads and checks what its getters answer. The fixture puts
 * the fallback ad units in place; a test then sets the player's groups if it needs them, calls
 * Init and asks. Ad unit answers depend on two sources, the payload and the group tags in the
 * login data reached through Api(), while the other lookups use the payload alone. The shuffle
 * tests install their own index source before drawing cards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ServerModelFixture.h"
#include "engine/Settings.h"
#include "game/core/ConstantsTool.h"
#include "game/server/ServerConfigData.h"
#include "support/LogCapture.h"

namespace {

using game::JsonValue;
using game::ServerConfigData;

// Four different values, so a getter that returns another getter's fallback fails its test.
constexpr const char* kFallbackReward = "f0000000000000000000000000000001";
constexpr const char* kFallbackInters = "f0000000000000000000000000000002";
constexpr const char* kFallbackMaxReward = "a000000000000001";
constexpr const char* kFallbackMaxInters = "a000000000000002";

class ServerConfigDataTest : public testsupport::ServerModelTest {
protected:
    void SetUp() override {
        ServerModelTest::SetUp();
        // Runs before each test body, so the tests supply only a payload and, where it matters,
        // the groups.
        engine::Settings settings;
        settings.Set("ads.second_network.reward_unit", kFallbackReward);
        settings.Set("ads.second_network.inters_unit", kFallbackInters);
        settings.Set("ads.mediation.reward_unit", kFallbackMaxReward);
        settings.Set("ads.mediation.inters_unit", kFallbackMaxInters);
        game::ConstantsTool::UseSettings(settings);
    }

    // The video tag steers the reward getters and the inter tag the interstitial ones. The
    // reference matters: the tags must change in the player's own login data, not in a copy.
    void PlayerGroups(const std::string& video, const std::string& inter) {
        auto& tags = Api().PlayerData().LoginData().abtest_tags;
        tags.video = video;
        tags.inter = inter;
    }

    ServerConfigData config;
};

// ---- ad units ----

TEST_F(ServerConfigDataTest, BeforeAnyConfigurationTheFallbackUnitsAreUsed) {
    // Init has not been called, so no payload exists and each of the four getters must use its own
    // fallback.
    EXPECT_EQ(config.GetRewardVideoADUnit(), kFallbackReward);
    EXPECT_EQ(config.GetIntersitialADUnit(), kFallbackInters);
    EXPECT_EQ(config.GetRewardVideoADUnit_max(), kFallbackMaxReward);
    EXPECT_EQ(config.GetIntersitialADUnit_max(), kFallbackMaxInters);
}

struct MissingPartCase {
    const char* name;
    const char* payload;
};

class MissingAdPartTest : public ServerConfigDataTest,
                          public ::testing::WithParamInterface<MissingPartCase> {};

TEST_P(MissingAdPartTest, GivesTheFallbackUnit) {
    // In the NoEntry case "video" does have a list for group C. The max getter must not borrow it
    // and has to fall back instead.
    PlayerGroups("C", "C");
    config.Init(JsonValue::parse(GetParam().payload));
    EXPECT_EQ(config.GetRewardVideoADUnit_max(), kFallbackMaxReward);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, MissingAdPartTest,
    ::testing::Values(MissingPartCase{"NoAdUnit", R"({"slots_configs":[]})"},
                      MissingPartCase{"NoEntry", R"({"ad_unit":{"video":{"custom":{"C":["v"]}}}})"},
                      MissingPartCase{"NoCustom", R"({"ad_unit":{"max_video":{}}})"},
                      MissingPartCase{"NullCustom", R"({"ad_unit":{"max_video":{"custom":null}}})"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct GroupCase {
    const char* name;
    std::string group;
    std::string expected;
};

class AdGroupTest : public ServerConfigDataTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(AdGroupTest, TheGroupsListGivesItsFirstUnitWithoutFallingBack) {
    // The other tag is set to A, which has a list of its own: reading the wrong tag would give
    // "a1", a result that no case expects.
    PlayerGroups(GetParam().group, "A");
    config.Init(JsonValue::parse(R"({"ad_unit":{"max_video":{"custom":{
        "country":"IN","A":["a1"],"C":["u1","u2"],"D":[],"X":["x1"]}}}})"));
    EXPECT_EQ(config.GetRewardVideoADUnit_max(), GetParam().expected);
}

// Once "custom" exists there is no fallback: an empty list (D), an absent one (F) and an unknown
// group (Q) all give an empty unit. Only a player without a tag is moved to another list, X. Group
// C has two units and gets the first, u1.
INSTANTIATE_TEST_SUITE_P(Groups, AdGroupTest,
                         ::testing::Values(GroupCase{"GroupC", "C", "u1"}, GroupCase{"EmptyList", "D", ""},
                                           GroupCase{"AbsentList", "F", ""}, GroupCase{"NoTag", "", "x1"},
                                           GroupCase{"UnknownGroup", "Q", ""}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ServerConfigDataTest, EachGetterReadsItsOwnEntryAndTest) {
    // Two different groups and eight different units make every mix-up visible: a wrong entry or a
    // wrong tag gives another text.
    PlayerGroups("B", "E");
    config.Init(JsonValue::parse(R"({"ad_unit":{
        "video":{"custom":{"B":["video-b"],"E":["video-e"]}},
        "max_video":{"custom":{"B":["max-video-b"],"E":["max-video-e"]}},
        "inter":{"custom":{"B":["inter-b"],"E":["inter-e"]}},
        "max_inter":{"custom":{"B":["max-inter-b"],"E":["max-inter-e"]}}}})"));
    EXPECT_EQ(config.GetRewardVideoADUnit(), "video-b");
    EXPECT_EQ(config.GetRewardVideoADUnit_max(), "max-video-b");
    EXPECT_EQ(config.GetIntersitialADUnit(), "inter-e");
    EXPECT_EQ(config.GetIntersitialADUnit_max(), "max-inter-e");
}

TEST_F(ServerConfigDataTest, APayloadThatDoesNotMapLeavesDefaultsAndFallbacks) {
    testsupport::LogCapture log;
    // slots_configs is a text where a list is expected, which rejects the payload as a whole. The
    // well-formed video entry goes with it, so the getter below returns the fallback and not "x".
    config.Init(JsonValue::parse(R"({"slots_configs":"none","ad_unit":{"video":{"custom":{"X":["x"]}}}})"));
    EXPECT_FALSE(config.HasConfigData());
    EXPECT_EQ(config.GetRewardVideoADUnit(), kFallbackReward);
    EXPECT_EQ(config.GetJackPot(1), 0);
    EXPECT_TRUE(log.Contains("did not map"));
}

// ---- lookups ----

TEST_F(ServerConfigDataTest, LookupsFindTheirEntries) {
    // Ids differ from list positions: jackpot 3 is the second entry and land 4 the first, so a
    // lookup by index would fail.
    config.Init(JsonValue::parse(R"({
        "slots_configs":[{"id":2,"jackpot":800},{"id":3,"jackpot":5000}],
        "lands":[{"id":4,"type":2,"amount":150}],
        "multiple_configs":[{"order":5,"type":0,"amount":3}],
        "span_max_configs":[{"type":1,"max":20}],
        "cash":[{"id":9,"name":"card","amount":10}]})"));
    EXPECT_EQ(config.GetJackPot(3), 5000);
    // The lookup returns an optional, so it is tested before the next line reads through it.
    ASSERT_TRUE(config.GetDiceLandCfg(4));
    EXPECT_EQ(config.GetDiceLandCfg(4)->amount, 150.0F);
    EXPECT_FLOAT_EQ(config.GetMultipleAmount(5), 3.0F);
    EXPECT_EQ(config.GetSpinItemAmountMax(1), 20);
    ASSERT_TRUE(config.GetRedeemCardCfg(9));
    EXPECT_EQ(config.GetRedeemCardCfg(9)->name, "card");
}

TEST_F(ServerConfigDataTest, MissingEntriesGiveTheDefaults) {
    // The lists for jackpots, multiples and maxima are present here but lack the requested entry,
    // for instance id 7 when only id 2 exists.
    config.Init(JsonValue::parse(R"({"slots_configs":[{"id":2,"jackpot":800}],
        "multiple_configs":[{"order":5,"type":0,"amount":3}],"span_max_configs":[{"type":1,"max":20}]})"));
    EXPECT_EQ(config.GetJackPot(7), 0);
    EXPECT_EQ(config.GetSpinItemAmountMax(4), 99);
    EXPECT_EQ(config.GetMultipleAmount(6), 1.0F);
    EXPECT_FALSE(config.GetDiceLandCfg(1).has_value());
    EXPECT_FALSE(config.GetRedeemCardCfg(1).has_value());

    // Now the lists themselves are absent. The answers have to be the same as for a missing entry:
    // 0, 99 and 1.
    ServerConfigData empty;
    empty.Init(JsonValue::object());
    EXPECT_EQ(empty.GetJackPot(1), 0);
    EXPECT_EQ(empty.GetSpinItemAmountMax(1), 99);
    EXPECT_EQ(empty.GetMultipleAmount(1), 1.0F);
}

TEST_F(ServerConfigDataTest, InitCachesWinnerPicturesAndRestartsTheWeeklyChanceDay) {
    std::vector<std::string> cached;
    // Has to be installed before Init, which calls it once for each picture, in payload order.
    game::ServerHooks::Get().cacheUrlTexture = [&](const std::string& url) { cached.push_back(url); };
    // Starts from -1 so that the value written by Init can be told apart from the old one.
    Api().PlayerData().LoginData().weekly_chance_over_timestamp = -1;
    config.Init(JsonValue::parse(R"({"system_name_picture":[
        {"name":"A","picture":"http://127.0.0.1/a.png"},{"name":"B","picture":"http://127.0.0.1/b.png"}]})"));
    EXPECT_EQ(cached, (std::vector<std::string>{"http://127.0.0.1/a.png", "http://127.0.0.1/b.png"}));
    EXPECT_EQ(Api().PlayerData().LoginData().weekly_chance_over_timestamp, Api().GetPassDayTimestamp());
}

// ---- card shuffle ----

std::vector<int> Orders(const std::vector<game::DiceRewardCfg>& cards) {
    // Reduces cards to their order numbers, which identify them in these tests and are easy to
    // compare as a list.
    std::vector<int> orders;
    for (const auto& card : cards) {
        orders.push_back(card.order);
    }
    return orders;
}

TEST_F(ServerConfigDataTest, CardsAreSwappedPositionByPositionWithTheDrawnOnes) {
    // Served from the front, one for each card; the list must hold as many draws as there are
    // cards, because front() needs an element.
    std::vector<int> draws = {2, 0, 1};
    std::vector<int> askedRanges;
    config.SetRandomIndex([&](int n) {
        askedRanges.push_back(n);
        int drawn = draws.front();
        draws.erase(draws.begin());
        return drawn;
    });
    config.Init(JsonValue::parse(R"({"question_configs":[
        {"order":1,"type":1,"amount":1},{"order":2,"type":2,"amount":2},{"order":3,"type":101,"amount":3}]})"));
    // [1,2,3] -> swap(0,2) [3,2,1] -> swap(1,0) [2,3,1] -> swap(2,1) [2,1,3]
    EXPECT_EQ(Orders(config.GetRandomCardReward()), (std::vector<int>{2, 1, 3}));
    // The shuffle works in place: the stored configuration has the new order too, so a second call
    // would start from [2,1,3].
    EXPECT_EQ(Orders(config.ConfigData().question_configs), (std::vector<int>{2, 1, 3}));
    // Each position draws from all three cards, not from a shrinking rest. A shuffle with ranges
    // 3, 2, 1 would fail here.
    EXPECT_EQ(askedRanges, (std::vector<int>{3, 3, 3}));
}

TEST_F(ServerConfigDataTest, WithoutCardsNothingIsDrawn) {
    int draws = 0;
    // Counts its calls, so a single draw on an empty list would show in the last check.
    config.SetRandomIndex([&](int) { return ++draws; });
    config.Init(JsonValue::object());
    EXPECT_TRUE(config.GetRandomCardReward().empty());
    EXPECT_EQ(draws, 0);
}

TEST_F(ServerConfigDataTest, TheDefaultShuffleKeepsEveryCard) {
    // No index source is set, so the order is not predictable and only the set of cards can be
    // checked.
    config.Init(JsonValue::parse(R"({"question_configs":[
        {"order":1,"type":1,"amount":1},{"order":2,"type":2,"amount":2},{"order":3,"type":3,"amount":3},
        {"order":4,"type":4,"amount":4}]})"));
    auto orders = Orders(config.GetRandomCardReward());
    // Sorting removes the random order; a lost or doubled card would still differ from 1, 2, 3, 4.
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
