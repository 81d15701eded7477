/*
 * Feeds the player model hand-built login records and checks what it returns, what it writes into
 * GameData and which events, notifications and hook calls leave it. The usual path is a
 * LoginResponce edited by the test, handed to SetLoginData, then read back through the getters;
 * other tests edit LoginData() in place when only one field matters. Hooks, GameData and the Api()
 * object live outside the model, so a second ServerPlayerData built in the same test plays the
 * part of a restarted app. Replacement hooks must be set after SetUp, which installs the counting
 * ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ServerModelFixture.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/core/NotificationObserver.h"
#include "game/server/GameToolJson.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerPlayerData.h"
#include "game/server/AnalyticsHooks.h"
#include "game/server/SlotsHooks.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace {

using game::ABTestType;
using game::GameData;
using game::JsonValue;
using game::LottoGuideType;
using game::RewardItem;
using game::ServerPlayerData;

// Counts the notifications the model posts.
class PostedNames : public engine::Component, public game::NotificationObserver {
public:
    // The handlers capture the pointer from the loop by value. It points to a string literal, so
    // it stays valid after the loop ends.
    explicit PostedNames(std::vector<std::string>& names) : names_(names) {
        for (const char* name : {"RefreshDice", "OrangicFinish"}) {
            RegisterHandler(name, [this, name] { names_.emplace_back(name); });
        }
    }

private:
    // Borrowed, not owned: the vector must outlive any notification this component can still
    // receive, because each handler appends to it.
    std::vector<std::string>& names_;
};

// Order and type are both ints, so swapping them compiles without complaint; the call order is
// order, type, amount.
RewardItem Reward(int order, int type, float amount) {
    RewardItem reward;
    reward.order = order;
    reward.type = type;
    reward.amount = amount;
    return reward;
}

// Adds a default-constructed model and a notification listener to the server fixture. Tests that
// never call SetLoginData therefore see the model's own defaults plus whatever they set through
// LoginData().
class ServerPlayerDataTest : public testsupport::ServerModelTest {
protected:
    void SetUp() override {
        ServerModelTest::SetUp();
        // The listener is a scene component, so it can only be made after the base SetUp. It is
        // registered for two names; a test that expects a third notification must add it both here
        // and in PostedNames.
        auto& listener = Engine().SceneRoot().CreateChild("listener").AddComponent<PostedNames>(posted);
        game::NotificationExtansion::AddObserver(listener, {"RefreshDice", "OrangicFinish"});
    }

    // GetSlotsReward takes no machine argument, so the machine being played is supplied through
    // this hook. Call it before asking for a round whenever jackpots matter.
    void PlayOn(int theme) {
        game::SlotsHooks::Get().currentSlotsType = [theme] { return theme; };
    }

    // A separate object from Api().PlayerData(). Tests of the GameData hooks must use the latter,
    // because the hooks do not know about this one.
    ServerPlayerData player;
    std::vector<std::string> posted;
};

// ---- slot rounds ----

TEST_F(ServerPlayerDataTest, AJackpotDueOnMachineThreeIsPaidAndConsumedInsteadOfTheQueue) {
    // The login's jackpot entry carries only a theme and a time; the 5000 that is paid comes from
    // the configuration entry with id 3. Without this Init there would be no amount to expect.
    Api().ConfigMgr().Init(JsonValue::parse(R"({"slots_configs":[{"id":3,"jackpot":5000}]})"));
    auto login = LoginWithRounds(6);
    // A time of 0 makes the jackpot due on the round about to be played.
    login.slots_info.jackpot = {{.theme = 3, .time = 0}};
    login.slots_info.rewards = {Reward(2, 2, 40.0F), Reward(10, 0, 0.0F)};
    player.SetLoginData(login);
    PlayOn(3);

    auto round = player.GetSlotsReward();
    ASSERT_TRUE(round);
    // Neither queued reward has order 8 (they have 2 and 10), so this round cannot have come from
    // the queue.
    EXPECT_EQ(round->order, 8);
    EXPECT_EQ(round->type, game::RewardKind::money);  // the configured jackpot is a money amount
    EXPECT_EQ(round->amount, 5000.0F);

    // Completing the round removes the jackpot entry instead of the queue head: both queued
    // rewards remain and the 40.0 one is still next. The machine's count drops from 6 to 5, and
    // theme 3 is added to the sync cache so the server hears of the spin.
    EXPECT_TRUE(player.SlotsCompleted(3, std::nullopt, std::nullopt));
    const auto& slots = player.LoginData().slots_info;
    EXPECT_TRUE(slots.jackpot.empty());
    ASSERT_EQ(slots.rewards.size(), 2U);
    EXPECT_EQ(slots.rewards.front().amount, 40.0F);
    EXPECT_EQ(player.GetSlotsSpinCount(3), 5);
    EXPECT_EQ(Api().SyncData().cache.data, std::vector<int>{3});
}

TEST_F(ServerPlayerDataTest, AJackpotNotYetDueLeavesTheQueueHeadAsTheRound) {
    auto login = LoginWithRounds(6);
    // Only the theme's first entry counts, and it is due two rounds later.
    login.slots_info.jackpot = {{.theme = 3, .time = 2}, {.theme = 3, .time = 0}};
    // With the jackpot still two rounds away the queue supplies the round, so order 4 is expected.
    // Popping it then empties the queue and leaves both jackpot entries alone, since a pop belongs
    // to whichever source gave the round.
    login.slots_info.rewards = {Reward(4, 2, 75.0F)};
    player.SetLoginData(login);
    PlayOn(3);

    auto round = player.GetSlotsReward();
    ASSERT_TRUE(round);
    EXPECT_EQ(round->order, 4);
    player.PopSlotsReward();
    EXPECT_TRUE(player.LoginData().slots_info.rewards.empty());
    EXPECT_EQ(player.LoginData().slots_info.jackpot.size(), 2U);
}

TEST_F(ServerPlayerDataTest, FinishingARoundOnAnEmptyMachineKeepsZeroAndSaysNoRoundsLeft) {
    auto login = LoginWithRounds(0);
    login.slots_info.rewards = {Reward(1, 1, 0.5F)};
    player.SetLoginData(login);
    // The count is held at 0 rather than going to -1, and the false result tells the caller that
    // no rounds are left.
    EXPECT_FALSE(player.SlotsCompleted(4, std::nullopt, std::nullopt));
    EXPECT_EQ(player.GetSlotsSpinCount(4), 0);
}

TEST_F(ServerPlayerDataTest, AnEmptyRoundQueueOpensTheConnectionLostDialog) {
    // The machines still have 3 rounds each; what is missing is the list of rewards. The dialog
    // therefore depends on the queue being empty, not on the round counts.
    player.SetLoginData(LoginWithRounds(3));
    testsupport::LogCapture log;
    EXPECT_FALSE(player.GetSlotsReward().has_value());
    EXPECT_EQ(connectionLost, 1);
    EXPECT_TRUE(log.Contains(">>>>>没有slots奖励，提示用户重登"));
}

TEST_F(ServerPlayerDataTest, AThemeOutsideTheMachinesIsLoggedAndReadsZero) {
    player.SetLoginData(LoginWithRounds(3));
    testsupport::LogCapture log;
    // Themes count from 1, so with 12 machines the valid range is 1 to 12. The values 13 and 0 sit
    // just outside each end, and -1 checks that a write is refused as well, since using it as an
    // index would reach outside the vector.
    EXPECT_EQ(player.GetSlotsSpinCount(13), 0);
    EXPECT_EQ(player.GetSlotsExtraCount(0), 0);
    player.SetSlotsSpinCount(-1, 9);
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>>>>非法的Theme：13"));
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>>>>非法的Theme：0"));
}

TEST_F(ServerPlayerDataTest, MachineCountsAddTheExtrasOfOpenMachinesOnly) {
    auto login = LoginWithRounds(0);
    // The vectors are indexed from 0 while themes start at 1: status[0] is machine 1, status[5] is
    // machine 6 and status_extra[7] is machine 8.
    login.slots_info.status[0] = 4;
    login.slots_info.status[5] = 1;
    login.slots_info.status_extra[0] = 2;
    login.slots_info.status_extra[5] = 3;
    login.slots_info.status_extra[7] = 50;  // machine 8 has no rounds
    player.SetLoginData(login);
    EXPECT_EQ(player.GetThemeCount(), 2);
    // The two open machines hold extras of 2 + 3 = 5. Counting machine 8 as well would give 55.
    EXPECT_EQ(player.GetTotalSlotsCount(), 5);
    EXPECT_TRUE(player.IsShow(6));
    EXPECT_FALSE(player.IsShow(8));
}

// ---- spin wheel ----

TEST_F(ServerPlayerDataTest, WheelRewardsArePaidIntoTheBalancesAndConfirmed) {
    std::vector<std::pair<int, float>> confirmed;
    // The hook refers to a local of this test, so it may run only while the test body does.
    game::SlotsHooks::Get().openSpinRewardConfirm = [&](int type, float amount) {
        confirmed.emplace_back(type, amount);
    };
    auto login = LoginWithRounds(1);
    login.balance.chips = 100;
    login.balance.money = 1.5;
    // Type 2 goes to chips and type 1 to money. Type 7 is neither, so it changes no balance but
    // must still reach the confirm dialog.
    login.slots_info.span_reward = {Reward(1, 2, 10.7F), Reward(2, 1, 0.25F), Reward(3, 7, 1.0F)};
    player.SetLoginData(login);

    // Three spins use up the three queued rewards in order. Each result of GetSpinReward is passed
    // straight to SpinCompleted, so the pair forms one spin and neither call should be repeated
    // alone.
    for (int spin = 0; spin < 3; ++spin) {
        player.SpinCompleted(player.GetSpinReward());
    }
    // Chips are whole numbers and the fraction is dropped: 100 + 10.7 gives 110, where rounding
    // would give 111. Money keeps its fraction, so 1.5 + 0.25 gives 1.75. The dialog is still told
    // the full 10.7.
    EXPECT_EQ(GameData::Chips(), 110);
    EXPECT_FLOAT_EQ(GameData::Money(), 1.75F);
    EXPECT_EQ(confirmed, (std::vector<std::pair<int, float>>{{2, 10.7F}, {1, 0.25F}, {7, 1.0F}}));

    // A fourth spin finds the wheel queue empty and is treated like an empty slot queue: no
    // reward, and the connection lost dialog opens.
    EXPECT_FALSE(player.GetSpinReward().has_value());
    EXPECT_EQ(connectionLost, 1);
}

TEST_F(ServerPlayerDataTest, WheelItemAmountsDefaultToZero) {
    auto login = LoginWithRounds(1);
    // Amounts are looked up by item type, so type 3, which has no entry, reads as 0 instead of
    // failing.
    login.item_info = {{.type = 2, .amount = 7}};
    player.SetLoginData(login);
    EXPECT_EQ(player.GetSpinItemAmount(2), 7);
    EXPECT_EQ(player.GetSpinItemAmount(3), 0);
}

// ---- dice ----

struct DiceRateCase {
    // The rate passed to SetDiceRate, then the dice count and the remaining rate expected
    // afterwards.
    int written;
    int dice;
    int stored;
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay beside the struct
// it prints.
void PrintTo(const DiceRateCase& c, std::ostream* out) {
    *out << "rate " << c.written;
}

class DiceRateTest : public ServerPlayerDataTest, public ::testing::WithParamInterface<DiceRateCase> {};

TEST_P(DiceRateTest, AFullBarTurnsIntoOneDie) {
    const auto& c = GetParam();
    auto login = LoginWithRounds(1);
    // Starting from 2 dice makes 3 mean that one die was gained and 2 that none was.
    login.slots_info.dice = 2;
    player.SetLoginData(login);
    player.SetDiceRate(c.written);
    EXPECT_EQ(player.DiceAmount(), c.dice);
    EXPECT_EQ(player.DiceRate(), c.stored);
    // The event and the board refresh belong to gaining a die. At 99 neither may be sent, and
    // comparing whole lists also proves that neither is sent twice.
    bool added = c.dice == 3;
    EXPECT_EQ(events, added ? std::vector<std::string>{"Dice_slots_add"} : std::vector<std::string>{});
    EXPECT_EQ(posted, added ? std::vector<std::string>{"RefreshDice"} : std::vector<std::string>{});
}

// The bar is full at 100 and one call converts at most one die. So 130 leaves 30, exactly 100
// leaves 0, and 250 gives a single die and leaves 150, not two dice and 50.
INSTANTIATE_TEST_SUITE_P(Rates, DiceRateTest,
                         ::testing::Values(DiceRateCase{130, 3, 30}, DiceRateCase{99, 2, 99},
                                           DiceRateCase{100, 3, 0}, DiceRateCase{250, 3, 150}),
                         testsupport::PrintedName{});

TEST_F(ServerPlayerDataTest, SpendingADieIsReportedAndEveryChangeRefreshesTheBoard) {
    auto login = LoginWithRounds(1);
    login.slots_info.dice = 5;
    player.SetLoginData(login);
    // Going from 5 to 4 spends a die, so it sends the consume event. Going from 4 to 9 is a gain
    // and sends no such event, yet both changes refresh the board.
    player.SetDiceAmount(4);
    player.SetDiceAmount(9);
    EXPECT_EQ(events, std::vector<std::string>{"Dice_consume_dice"});
    EXPECT_EQ(posted, (std::vector<std::string>{"RefreshDice", "RefreshDice"}));
}

TEST_F(ServerPlayerDataTest, TheDiceBoardOpensByGroupRoundsAndSeed) {
    // The threshold is read through ConfigManager::Instance(), so the component has to exist in
    // the scene before the next line and before the model checks its rounds.
    Engine().SceneRoot().CreateChild("config").AddComponent<game::ConfigManager>();
    int needed = game::ConfigManager::Instance()->GlobleParam().OpenDice_Slots_Amount;
    ASSERT_GT(needed, 0);
    auto login = LoginWithRounds(1);
    login.abtest_tags.dice = "C";
    // One round short of the threshold, to test the boundary: needed - 1 stays closed and needed
    // itself opens. The assertion above keeps this value from going negative.
    login.slots_info.total_play_slots = needed - 1;
    login.map_info.seed = -1;
    player.SetLoginData(login);

    EXPECT_FALSE(player.GetDiceIsOpen());
    player.LoginData().slots_info.total_play_slots = needed;
    EXPECT_FALSE(player.GetDiceIsOpen());  // open, but no map
    // The flag in GameData is set as soon as the rounds suffice, even though the getter still
    // answers false for want of a map. Once the seed is 0 the getter agrees, so -1 is what marks a
    // missing map and 0 is a valid seed.
    EXPECT_TRUE(GameData::DiceIsOpen());
    player.LoginData().map_info.seed = 0;
    EXPECT_TRUE(player.GetDiceIsOpen());
    // The board counted as open on two reads, but the open event is sent only on the first.
    EXPECT_EQ(events, std::vector<std::string>{"Dice_func_open"});
}

TEST_F(ServerPlayerDataTest, OnlyTheFirstDiceGroupReadIsReported) {
    auto login = LoginWithRounds(1);
    login.abtest_tags.dice = "A";
    player.SetLoginData(login);
    // The first read in group A sends the group event and the second stays silent. Changing the
    // tag to B afterwards sends no second group event; the only addition is the open event,
    // because group B lets the board open.
    EXPECT_FALSE(player.GetDiceIsOpen());
    EXPECT_FALSE(player.GetDiceIsOpen());
    player.LoginData().abtest_tags.dice = "B";
    player.GetDiceIsOpen();
    EXPECT_EQ(events, (std::vector<std::string>{"Dice_group_A", "Dice_func_open"}));
}

TEST_F(ServerPlayerDataTest, RoutesAndLandRewardsAreFoundByTheirKeys) {
    auto login = LoginWithRounds(1);
    // Routes are keyed by step and index together. Asking for (2, 4) finds the second entry, while
    // (2, 0) finds nothing although step 2 and index 0 each occur, in different entries.
    login.map_info.routes = {{.round = 0, .route = {.step = 1, .index = 0, .walk = 4}},
                             {.round = 1, .route = {.step = 2, .index = 4, .walk = 3}}};
    login.map_info.rewards = {{.round = 1, .step = 7, .reward = Reward(0, 1, 0.3F)}};
    player.SetLoginData(login);
    ASSERT_TRUE(player.GetNextStep(2, 4));
    EXPECT_EQ(player.GetNextStep(2, 4)->route.walk, 3);
    EXPECT_FALSE(player.GetNextStep(2, 0));
    // Land rewards are keyed by round and step. The entry is for round 1, so the same step in
    // round 0 pays 0.
    EXPECT_FLOAT_EQ(player.GetRandomMoneyReward(1, 7), 0.3F);
    EXPECT_EQ(player.GetRandomMoneyReward(0, 7), 0.0F);
}

// ---- login record ----

TEST_F(ServerPlayerDataTest, StoringTheLoginAppliesTokenAndBalances) {
    auto login = LoginWithRounds(1);
    login.authorization = "token-under-test";
    login.balance.chips = 2500;
    login.balance.money = 3.25;
    // This one call must carry the token and both balances over to GameData, because other code
    // reads them there and not from the login record.
    player.SetLoginData(login);
    EXPECT_EQ(GameData::PlayerAuth(), "token-under-test");
    EXPECT_EQ(GameData::Chips(), 2500);
    EXPECT_FLOAT_EQ(GameData::Money(), 3.25F);
    EXPECT_EQ(player.balanceData.chips, 2500);

    // After the login the two copies can differ. SetGold leaves GameData at 2500, so code that
    // wants the displayed balance to change has to update GameData itself.
    player.SetGold(1);  // the record only
    EXPECT_EQ(GameData::Chips(), 2500);
}

struct ServerVerdictCase {
    int is_organic;
    std::string verdict;
};

void PrintTo(const ServerVerdictCase& c, std::ostream* out) {
    *out << "is_organic " << c.is_organic;
}

class ServerVerdictTest : public ServerPlayerDataTest,
                          public ::testing::WithParamInterface<ServerVerdictCase> {};

TEST_P(ServerVerdictTest, TheLoginCarriesTheServersOrganicVerdict) {
    auto login = LoginWithRounds(1);
    login.is_organic = GetParam().is_organic;
    player.SetLoginData(login);
    EXPECT_EQ(player.ServerOrganic, GetParam().verdict);
}

// The values 0, 1 and -1 each have a named verdict; 7 covers a number the server is not expected
// to send and must not be read as any of those three.
INSTANTIATE_TEST_SUITE_P(Verdicts, ServerVerdictTest,
                         ::testing::Values(ServerVerdictCase{0, "Non-organic"},
                                           ServerVerdictCase{1, "Organic"}, ServerVerdictCase{-1, "NONE"},
                                           ServerVerdictCase{7, ""}),
                         [](const auto& tested) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the minus sign of -1 is written out as a word.
                             const int value = tested.param.is_organic;
                             return "IsOrganic" + std::string(value < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(value));
                         });

// A string with one digit per day, the day asked for and the status expected.
struct LoginRewardCase {
    std::string signs;
    int days;
    int status;
};

void PrintTo(const LoginRewardCase& c, std::ostream* out) {
    *out << "'" << c.signs << "' day " << c.days;
}

class LoginRewardTest : public ServerPlayerDataTest, public ::testing::WithParamInterface<LoginRewardCase> {};

TEST_P(LoginRewardTest, ReadsTheDaysDigit) {
    player.LoginData().sign_info = GetParam().signs;
    EXPECT_EQ(player.GetLoginRewardStatus(GetParam().days), GetParam().status);
}

// Days count from 1, so day n reads character n - 1: in 11202, day 1 gives 1 and day 5 gives 2.
// Status 3 is the answer for a day without a digit (day 5 of 1123, or day 0), and also for the
// digit 0, as on day 4 of 11202. A caller cannot tell these apart.
INSTANTIATE_TEST_SUITE_P(Days, LoginRewardTest,
                         ::testing::Values(LoginRewardCase{"1123", 5, 3}, LoginRewardCase{"11202", 5, 2},
                                           LoginRewardCase{"11202", 1, 1}, LoginRewardCase{"11202", 4, 3},
                                           LoginRewardCase{"11202", 0, 3}, LoginRewardCase{"", 1, 3}),
                         [](const auto& tested) {
                             const auto& signs = tested.param.signs;
                             return "Signs" + (signs.empty() ? std::string("None") : signs) + "Day" +
                                    std::to_string(tested.param.days);
                         });

TEST_F(ServerPlayerDataTest, SocialAccountIsBoundByItsBusinessId) {
    int refreshed = 0;
    game::AnalyticsHooks::Get().refreshFacebookEntry = [&] { ++refreshed; };
    EXPECT_FALSE(player.IsBindFB());
    // Storing the account also triggers the refresh hook, once per call, so callers need not
    // refresh the entry themselves.
    player.SetFBInfo({.business_id = "fb-1", .name = "P", .picture = ""});
    EXPECT_TRUE(player.IsBindFB());
    EXPECT_EQ(refreshed, 1);
}

// ---- organic decision ----

struct OrganicCase {
    // The attribution and server verdicts, the media source reported with the attribution, the
    // media source the login names as organic, and the decision expected from all four.
    std::string attribution;
    std::string server;
    std::string mediaSource;
    std::string organicMediaSource;
    std::string decided;
};

void PrintTo(const OrganicCase& c, std::ostream* out) {
    *out << c.attribution << " + " << c.server << ", media '" << c.mediaSource << "' vs '"
         << c.organicMediaSource << "'";
}

class OrganicTest : public ServerPlayerDataTest, public ::testing::WithParamInterface<OrganicCase> {};

TEST_P(OrganicTest, BothVerdictsDecide) {
    const auto& c = GetParam();
    // Must be set before the second verdict arrives, because the decision is made inside that call
    // and compares this value with the reported media source.
    player.LoginData().organic_media_source = c.organicMediaSource;
    // Source 1 is the attribution verdict and source 2 the server's. The media source comes only
    // with the first, so the model has to keep it until the second call.
    player.SetOrganic(1, c.attribution, c.mediaSource);
    EXPECT_EQ(GameData::Organic(), "");  // one verdict alone decides nothing
    player.SetOrganic(2, c.server, "");
    EXPECT_EQ(GameData::Organic(), c.decided);
    // Two calls but a single decision, so the report and the notification each go out once.
    EXPECT_EQ(organicReports, 1);
    EXPECT_EQ(posted, std::vector<std::string>{"OrangicFinish"});
}

// A Non-organic from either side wins over an Organic from the other, and a server verdict of NONE
// raises no objection. The fourth row is the exception: both sides say Non-organic, but the media
// source equals the one named as organic, so the result is Organic. In the last row the sources
// differ and the exception does not apply.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, OrganicTest,
    ::testing::Values(OrganicCase{"Organic", "NONE", "", "", "Organic"},
                      OrganicCase{"Organic", "Non-organic", "", "", "Non-organic"},
                      OrganicCase{"Non-organic", "Organic", "", "", "Non-organic"},
                      OrganicCase{"Non-organic", "Non-organic", "searchads", "searchads", "Organic"},
                      // No organic source named: an install without a media source is not forced organic.
                      OrganicCase{"Non-organic", "NONE", "", "", "Non-organic"},
                      OrganicCase{"Non-organic", "NONE", "googleads", "searchads", "Non-organic"}),
    [](const auto& tested) {
        const auto& c = tested.param;
        return testsupport::CaseName(c.attribution + " and " + c.server +
                                     (c.mediaSource.empty() ? "" : " from " + c.mediaSource));
    });

TEST_F(ServerPlayerDataTest, ALaterVerdictDecidesAgain) {
    player.SetOrganic(1, "Organic", "");
    player.SetOrganic(2, "Organic", "");
    EXPECT_TRUE(player.IsRealOrganic());
    EXPECT_TRUE(player.IsFinishOrganic());
    // Both verdicts are already known, so changing one decides again at once: Organic with
    // Non-organic gives Non-organic. The report is sent again too, which makes two.
    player.SetOrganic(2, "Non-organic", "");
    EXPECT_EQ(GameData::Organic(), "Non-organic");
    EXPECT_FALSE(player.IsRealOrganic());
    EXPECT_EQ(organicReports, 2);
}

TEST_F(ServerPlayerDataTest, AnUndecidedInstallCountsAsOrganicButNotFinished) {
    // IsRealOrganic is true both before a decision and for NONE, so it cannot show whether the
    // question is settled. Code that needs a final answer has to check IsFinishOrganic as well.
    EXPECT_TRUE(player.IsRealOrganic());
    EXPECT_FALSE(player.IsFinishOrganic());
    GameData::SetOrganic("NONE");
    EXPECT_TRUE(player.IsRealOrganic());
    EXPECT_FALSE(player.IsFinishOrganic());
}

// ---- A/B tests ----

struct TagCase {
    ABTestType type;
    const char* tag;
};

void PrintTo(const TagCase& c, std::ostream* out) {
    *out << c.tag;
}

class ABTagTest : public ServerPlayerDataTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(ABTagTest, EachTestReadsItsOwnTag) {
    // Building the record from JSON with a single key checks the whole chain: the wire name, the
    // field it maps to and the test type that reads the field. Setting the field directly would
    // skip the first link.
    auto tags = game::GameTool::JsonDataToObject<game::ABtextTag>(JsonValue{{GetParam().tag, "C"}});
    ASSERT_TRUE(tags);
    player.LoginData().abtest_tags = *tags;
    EXPECT_EQ(player.GetServerABTestInfo(GetParam().type), "C");
    EXPECT_EQ(game::ABTestTag(GetParam().type), GetParam().tag);
    // Every other type must still read X, the value of a tag that was not sent. This catches two
    // types that share one field. A type numbered above 19 is not covered until this bound is
    // raised.
    for (int other = 1; other <= 19; ++other) {
        if (static_cast<ABTestType>(other) != GetParam().type) {
            EXPECT_EQ(player.GetServerABTestInfo(static_cast<ABTestType>(other)), "X") << other;
        }
    }
}

// Several wire names differ from the enum names, and one is easy to mix up: the type blitz reads
// promotion_slots, while the tag blitz belongs to blitz_fill_bar.
INSTANTIATE_TEST_SUITE_P(
    Tags, ABTagTest,
    ::testing::Values(TagCase{ABTestType::video, "video"}, TagCase{ABTestType::inter, "inter"},
                      TagCase{ABTestType::dice, "dice"}, TagCase{ABTestType::blitz, "promotion_slots"},
                      TagCase{ABTestType::dice_reward, "dice_money"},
                      TagCase{ABTestType::spin_item, "span_new"}, TagCase{ABTestType::raffle, "raffle"},
                      TagCase{ABTestType::dice_watchAd, "dice_add_ad"},
                      TagCase{ABTestType::main_slots_again, "main_slots_again"},
                      TagCase{ABTestType::new_inter_n1, "new_inter_n1"},
                      TagCase{ABTestType::new_inter_begin, "new_inter_begin"},
                      TagCase{ABTestType::raffle_discount, "raffle_discount"},
                      TagCase{ABTestType::kelo_bidding, "kelo_compete"},
                      TagCase{ABTestType::blitz_fill_bar, "blitz"},
                      TagCase{ABTestType::offerwall, "offerwall"}, TagCase{ABTestType::lotto, "lotto"},
                      TagCase{ABTestType::money_box, "money_box"}, TagCase{ABTestType::fruit, "fruit"},
                      TagCase{ABTestType::language, "language"}),
    testsupport::PrintedName{});

TEST_F(ServerPlayerDataTest, AnUnknownTestReadsX) {
    player.LoginData().abtest_tags.video = "B";
    EXPECT_EQ(player.GetServerABTestInfo(static_cast<ABTestType>(42)), "X");
    // X counts together with group A here, so a test the client does not know behaves like the
    // control group.
    EXPECT_TRUE(player.IsABTest_AX(static_cast<ABTestType>(42)));
    EXPECT_TRUE(player.IsABTest_B(ABTestType::video));
}

TEST_F(ServerPlayerDataTest, GroupBOfTheTwoReportedTestsIsReportedOncePerInstall) {
    player.LoginData().abtest_tags.dice_add_ad = "B";
    player.LoginData().abtest_tags.main_slots_again = "B";
    for (int read = 0; read < 2; ++read) {
        player.GetServerABTestInfo(ABTestType::dice_watchAd);
        player.GetServerABTestInfo(ABTestType::main_slots_again);
    }
    // A new model still sends nothing for a group already reported, so the mark is kept in storage
    // and not in the object. Each of the two tests has its own mark, hence one event apiece from
    // four reads.
    ServerPlayerData afterRestart;
    afterRestart.LoginData().abtest_tags.dice_add_ad = "B";
    afterRestart.GetServerABTestInfo(ABTestType::dice_watchAd);
    EXPECT_EQ(events, (std::vector<std::string>{"Dice_add_Group_B", "Slots_extra5_Group_B"}));
}

TEST_F(ServerPlayerDataTest, ReportingTheGroupsAfterConfigurationHappensOnce) {
    // These two tags are reported by this call and not by reading a test type; neither appears in
    // the tag table above. The second call adds nothing.
    player.LoginData().abtest_tags.quick_add_ad = "B";
    player.LoginData().abtest_tags.dice_new_land = "B";
    player.ReportABTestInfo();
    player.ReportABTestInfo();
    EXPECT_EQ(events, (std::vector<std::string>{"Blitz_extra_Group_B", "Dice_boxcard_Group_B"}));
}

// ---- blitz ----

TEST_F(ServerPlayerDataTest, BlitzSymbolsOfAReelComeLastListedFirst) {
    auto& blitz = player.LoginData().promotion_slots;
    blitz.slots_info.show = {{.axis = 2, .icon_id = 4},
                             {.axis = 1, .icon_id = 10},
                             {.axis = 2, .icon_id = 7},
                             {.axis = 2, .icon_id = 9}};
    // Reel 2 has icons 4, 7 and 9 in record order, so they come back as 9, 7, 4 and zeros fill the
    // array up to ten. A reel without entries gives ten zeros.
    EXPECT_EQ(player.GetBlitzSymbols(2), (std::array<int, 10>{9, 7, 4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(player.GetBlitzSymbols(5), (std::array<int, 10>{}));
    // Reel 1 holds icon 10 and reel 2 holds three others, so having entries is not enough for this
    // to be true.
    EXPECT_TRUE(player.BlitzReelHasIcon(1));
    EXPECT_FALSE(player.BlitzReelHasIcon(2));
}

TEST_F(ServerPlayerDataTest, BlitzStateReadsThePromotionRecord) {
    auto& blitz = player.LoginData().promotion_slots;
    blitz.current_level = 1;
    blitz.left_times = 3;
    blitz.need_icon = 12;
    blitz.have_icon = 5;
    blitz.line_info = {
        {.slots_id = 1, .line_data = {{.line = "a", .order_id = 1, .length = 3, .reward = 20}}},
        {.slots_id = 2, .line_data = {{.line = "b", .order_id = 2, .length = 4, .reward = 30}}}};
    blitz.level_reward = {{.grade = 2, .type = 1, .amount = 0.5F}};
    // Level 1 with all 3 tries left marks a new player. Using one try, as the end of this test
    // does, turns the same record into a game in progress.
    EXPECT_TRUE(player.BlitzIsNewPlayer());
    // Still to collect is need_icon minus have_icon, 12 - 5 = 7. The line total runs over both
    // slots, 20 + 30 = 50.
    EXPECT_EQ(player.BlitzCollectAmount(), 7);
    EXPECT_EQ(player.GetTotalLineReward(), 50);
    EXPECT_TRUE(player.GetBlitzLevelReward(2));
    EXPECT_FALSE(player.GetBlitzLevelReward(3));

    // With this flag set the player is held back until the promotion_slots tag is B, so both the
    // flag and the group take part in the answer.
    blitz.play_promotion_slots = 1;
    EXPECT_FALSE(player.BlitzCanPlay());
    player.LoginData().abtest_tags.promotion_slots = "B";
    EXPECT_TRUE(player.BlitzCanPlay());
    blitz.left_times = 2;
    EXPECT_TRUE(player.BlitzIsPlaying());
    EXPECT_FALSE(player.BlitzIsNewPlayer());
}

// ---- raffle, lotto, ticker ----

TEST_F(ServerPlayerDataTest, RaffleCountdownIsTheEarliestRunningRaffle) {
    EXPECT_EQ(player.GetRaffleCdTimer(), 0);
    auto& raffles = player.LoginData().raffle_info;
    raffles.resize(3);
    raffles[0].status = 2;
    raffles[0].end_at = 900;
    raffles[1].status = 3;
    raffles[1].end_at = 100;
    raffles[2].status = 2;
    raffles[2].end_at = 500;
    // Only raffles with status 2 take part, so the minimum is taken over 900 and 500. The entry
    // ending at 100 is earlier but has status 3 and is skipped. With no raffles at all the result
    // is 0.
    EXPECT_EQ(player.GetRaffleCdTimer(), 500);
    EXPECT_TRUE(player.RaffleHasReveal());
    EXPECT_FALSE(player.RaffleHasFree());
}

TEST_F(ServerPlayerDataTest, LottoGuideStepsAreShownOnceAndRemembered) {
    EXPECT_TRUE(player.GetLottoGuide(LottoGuideType::WeeklySubmit));
    player.CompletedLottoGuide(LottoGuideType::WeeklySubmit);
    EXPECT_FALSE(player.GetLottoGuide(LottoGuideType::WeeklySubmit));
    EXPECT_TRUE(player.GetLottoGuide(LottoGuideType::DailyEnter));

    ServerPlayerData afterRestart;
    // Completed steps are stored in GameData, so a new model does not show them again. The stored
    // list has one entry per step, 13 in all.
    EXPECT_FALSE(afterRestart.GetLottoGuide(LottoGuideType::WeeklySubmit));
    EXPECT_EQ(GameData::LottoGuide()["guide"].size(), 13U);
}

TEST_F(ServerPlayerDataTest, AStoredGuideOfAnotherLengthShowsNoStep) {
    // Three entries instead of 13 still parse as a list, but the steps cannot be matched to it. No
    // step is shown, and completing one leaves the stored list as it was.
    GameData::SetLottoGuide({{"guide", {0, 0, 0}}});
    EXPECT_FALSE(player.GetLottoGuide(LottoGuideType::DailyEnter));
    player.CompletedLottoGuide(LottoGuideType::DailyEnter);
    EXPECT_EQ(GameData::LottoGuide()["guide"], nlohmann::ordered_json({0, 0, 0}));
}

TEST_F(ServerPlayerDataTest, AStoredGuideThatDoesNotMapStartsAgainFromTheFirstStep) {
    // Here the value is not a list at all, so mapping fails and a new guide is used in which steps
    // are shown. A list of the wrong length, by contrast, shows none.
    GameData::SetLottoGuide({{"guide", "one"}});
    EXPECT_TRUE(player.GetLottoGuide(LottoGuideType::DailyEnter));
    EXPECT_TRUE(player.GetLottoGuide(LottoGuideType::WeeklySubmit));
}

TEST_F(ServerPlayerDataTest, LottoRecordsAndCards) {
    player.LoginData().lotto_item = {0, 0};
    EXPECT_FALSE(player.HasRedeemCard());
    player.LoginData().lotto_item[1] = 1;
    EXPECT_TRUE(player.HasRedeemCard());
    // The addresses are compared because callers get a pointer into the login record, so their
    // changes reach it. Any other index gives null, which callers must check.
    EXPECT_EQ(player.GetLottoInfo(0), &player.LoginData().lotto_info);
    EXPECT_EQ(player.GetLottoInfo(1), &player.LoginData().weekly_lotto_info);
    EXPECT_EQ(player.GetLottoInfo(2), nullptr);
}

TEST_F(ServerPlayerDataTest, ANewWeeklyChanceRestartsItsDay) {
    // A value no real timestamp has, so the expectation below can only hold if setting the chance
    // also writes the time.
    player.LoginData().weekly_chance_over_timestamp = -1;
    player.SetWeeklyLottoChance(2);
    EXPECT_EQ(player.WeeklyLottoChance(), 2);
    EXPECT_EQ(player.LoginData().weekly_chance_over_timestamp, Api().GetPassDayTimestamp());
}

TEST_F(ServerPlayerDataTest, TheLastTickerLineAsksForMore) {
    player.tickData = {{.user_id = "1", .theme = 2, .jackpot = "900"},
                       {.user_id = "2", .theme = 3, .jackpot = "50"}};
    EXPECT_EQ(player.GetTickerInfo()->user_id, "1");
    // Popping the first of two lines asks for nothing. Popping the last one calls the request hook
    // once, and as that hook only counts here, the list stays empty.
    player.PopTickerInfo();
    EXPECT_EQ(tickerRequests, 0);
    player.PopTickerInfo();
    EXPECT_EQ(tickerRequests, 1);
    EXPECT_FALSE(player.GetTickerInfo().has_value());
}

// ---- events and GameData hooks ----

TEST_F(ServerPlayerDataTest, EventsAreLoggedWhenNoAnalyticsIsAttached) {
    // Calling an empty std::function throws, so SendEvent has to test the hook first and fall back
    // to the log.
    game::AnalyticsHooks::Get().sendEvent = nullptr;
    testsupport::LogCapture log;
    ServerPlayerData::SendEvent("Dice_enter");
    EXPECT_TRUE(log.Contains(">>>>>event: Dice_enter"));
}

TEST_F(ServerPlayerDataTest, GameDataAsksThePlayerModelThroughItsHooks) {
    ServerPlayerData::InstallGameDataHooks();
    // The installed hooks look up the model through Api(), so the values have to be set on this
    // object and not on the fixture's player.
    auto& model = Api().PlayerData();
    model.LoginData().user_id = 4711;
    model.LoginData().promotion_slots.current_level = 1;
    model.LoginData().promotion_slots.left_times = 3;
    model.LoginData().abtest_tags.blitz = "A";
    EXPECT_EQ(GameData::BlitzFillAmount(), 70);  // a new blitz player in group A starts at 70

    // The total is kept in the model and not copied: a write through GameData lands in the record,
    // and a later change to the record shows when GameData is read.
    GameData::SetTotalSpin(12);
    EXPECT_EQ(model.LoginData().slots_info.total_play_span, 12);
    model.LoginData().slots_info.total_play_span = 30;
    EXPECT_EQ(GameData::TotalSpin(), 30);
    EXPECT_EQ(GameData::Hooks().currentUserId(), 4711);
}

TEST_F(ServerPlayerDataTest, AGroupBBlitzPlayerKeepsTheStoredFill) {
    ServerPlayerData::InstallGameDataHooks();
    auto& model = Api().PlayerData();
    model.LoginData().promotion_slots.current_level = 1;
    model.LoginData().promotion_slots.left_times = 3;
    model.LoginData().abtest_tags.blitz = "B";
    // The same new player as in the previous test, but group B gets no starting fill of 70. The
    // stored amount is returned, and nothing has been stored here.
    EXPECT_EQ(GameData::BlitzFillAmount(), 0);
}

}  // namespace
