// The login record, balances, analytics events, A/B groups and the organic
// decision of the player model.
#include "game/server/ServerPlayerData.h"

#include <cstddef>

#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/server/APIManager.h"
#include "game/server/ModelReactions.h"
#include "game/server/ServerHooks.h"
#include "game/server/AnalyticsHooks.h"

namespace game {

namespace {

// Ties one test to its three spellings: the enum value, the name game code passes, and the login
// tag. The member pointer picks the matching string out of whichever abtest_tags it is applied to,
// so the table holds no player data itself.
struct ABTestRow {
    ABTestType type;
    std::string_view name;
    std::string_view tag;
    std::string ABtextTag::*field;
};

// Name and tag may differ, so look twice before editing: blitz reads the promotion_slots tag,
// while the tag called blitz belongs to blitz_fill_bar. A test type without a row here reads as
// group "X", because FindABTest finds nothing for it.
constexpr ABTestRow kABTests[] = {
    {ABTestType::video, "video", "video", &ABtextTag::video},
    {ABTestType::inter, "inter", "inter", &ABtextTag::inter},
    {ABTestType::dice, "dice", "dice", &ABtextTag::dice},
    {ABTestType::blitz, "blitz", "promotion_slots", &ABtextTag::promotion_slots},
    {ABTestType::dice_reward, "dice_reward", "dice_money", &ABtextTag::dice_money},
    {ABTestType::spin_item, "spin_item", "span_new", &ABtextTag::span_new},
    {ABTestType::raffle, "raffle", "raffle", &ABtextTag::raffle},
    {ABTestType::dice_watchAd, "dice_watchAd", "dice_add_ad", &ABtextTag::dice_add_ad},
    {ABTestType::main_slots_again, "main_slots_again", "main_slots_again", &ABtextTag::main_slots_again},
    {ABTestType::new_inter_n1, "new_inter_n1", "new_inter_n1", &ABtextTag::new_inter_n1},
    {ABTestType::new_inter_begin, "new_inter_begin", "new_inter_begin", &ABtextTag::new_inter_begin},
    {ABTestType::raffle_discount, "raffle_discount", "raffle_discount", &ABtextTag::raffle_discount},
    {ABTestType::kelo_bidding, "kelo_bidding", "kelo_compete", &ABtextTag::kelo_compete},
    {ABTestType::blitz_fill_bar, "blitz_fill_bar", "blitz", &ABtextTag::blitz},
    {ABTestType::offerwall, "offerwall", "offerwall", &ABtextTag::offerwall},
    {ABTestType::lotto, "lotto", "lotto", &ABtextTag::lotto},
    {ABTestType::money_box, "money_box", "money_box", &ABtextTag::money_box},
    {ABTestType::fruit, "fruit", "fruit", &ABtextTag::fruit},
    {ABTestType::language, "language", "language", &ABtextTag::language},
};

// The pointer leads into the constant table, so it stays valid for the whole run. Callers have to
// handle null for a type that has no row.
const ABTestRow* FindABTest(ABTestType type) {
    for (const auto& row : kABTests) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// Reports the event the first time only; the flag is the install's memory of it.
void SendEventOnce(const std::string& name, bool (*reported)(), void (*setReported)(bool)) {
    // The two function pointers must read and write the same GameData flag; a mismatched pair
    // would repeat the event or silence another one.
    if (reported()) {
        return;
    }
    ServerPlayerData::SendEvent(name);
    setReported(true);
}

// Looked up again on each call, so the hooks hold no pointer to a model that may not exist yet or
// may be gone later.
ServerPlayerData* CurrentModel() {
    auto* api = APIManager::Instance();
    return api ? &api->PlayerData() : nullptr;
}

}  // namespace

// The view points at a string literal of the table, so it may outlive the call.
std::string_view ABTestTag(ABTestType type) {
    const auto* row = FindABTest(type);
    return row ? row->tag : std::string_view();
}

// Matches the name column exactly, not the tag: "dice_reward" is found, while its tag "dice_money"
// gives nothing.
std::optional<ABTestType> ABTestTypeFromName(std::string_view name) {
    for (const auto& row : kABTests) {
        if (row.name == name) {
            return row.type;
        }
    }
    return std::nullopt;
}

// ---- hooks and events ----

void ServerPlayerData::InstallGameDataHooks() {
    // None of these lambdas captures anything; each asks CurrentModel when it runs. They can
    // therefore be installed before APIManager exists.
    auto& hooks = GameData::Hooks();
    hooks.isBlitzNewPlayer = [] {
        auto* model = CurrentModel();
        return model && model->BlitzIsNewPlayer();
    };
    hooks.isABTestAX = [](const std::string& testName) {
        auto* model = CurrentModel();
        // No model answers false, whereas an unknown test name below answers true. The two cases
        // must stay apart: the first means nothing is known about the player, the second means
        // group "X".
        if (!model) {
            return false;
        }
        auto type = ABTestTypeFromName(testName);
        if (!type) {
            // An unknown test reads as group "X", like a type outside the table.
            Debuger::LogError(">>>>>unknown A/B test name: " + testName);
            return true;
        }
        return model->IsABTest_AX(*type);
    };
    hooks.readTotalSpin = [] {
        auto* model = CurrentModel();
        return model ? model->LoginData().slots_info.total_play_span : 0;
    };
    hooks.writeTotalSpin = [](int value) {
        if (auto* model = CurrentModel()) {
            model->LoginData().slots_info.total_play_span = value;
        }
    };
    hooks.currentUserId = []() -> std::int64_t {
        auto* model = CurrentModel();
        return model ? model->PlayerID() : 0;
    };
}

void ServerPlayerData::SendEvent(const std::string& name) {
    if (auto& send = AnalyticsHooks::Get().sendEvent) {
        send(name);
        return;
    }
    Debuger::Log(">>>>>event: " + name);
}

// ---- login record and balances ----

void ServerPlayerData::SetLoginData(const LoginResponce& record) {
    // The record has to be stored first: SetOrganic below reads organic_media_source from
    // loginData, and would otherwise compare against the previous login's value. The balances are
    // then copied to GameData and balanceData, which later calls to SetGold or SetMoney on this
    // model do not update.
    loginData = record;
    GameData::SetPlayerAuth(loginData.authorization);
    GameData::SetChips(loginData.balance.chips);
    GameData::SetMoney(static_cast<float>(loginData.balance.money));
    balanceData = loginData.balance;
    // Type 2 files the verdict as the server's, and the empty source leaves the stored media
    // source alone. NONE is a non-empty string, so -1 also counts as a server verdict and can
    // complete the decision in SetOrganic.
    switch (loginData.is_organic) {
        case 0:
            SetOrganic(2, NONORGANIC, "");
            break;
        case 1:
            SetOrganic(2, ORGANIC, "");
            break;
        case -1:
            SetOrganic(2, NONE, "");
            break;
        // ServerOrganic keeps what it held before, which may be the verdict of an earlier login.
        default:
            break;  // not a verdict the server defines
    }
}

void ServerPlayerData::SetFBInfo(const FacebookInfo& value) {
    loginData.facebook = value;
    // The record is already replaced at this point, so a refresh that reads FBInfo or IsBindFB
    // gets the new account.
    const auto& refresh = AnalyticsHooks::Get().refreshFacebookEntry;
    if (refresh) {
        refresh();
    } else {
        Debuger::Log(">>>>>social-login entry refresh requested (no screen attached)");
    }
}

int ServerPlayerData::GetLoginRewardStatus(int days) const {
    const std::string& signs = loginData.sign_info;
    // Days count from 1. Testing days < 1 first keeps the cast from turning a negative number into
    // a huge index. With sign_info "120", day 1 gives 1, day 2 gives 2, day 3 gives 3 for its '0',
    // and day 4 gives 3 because the string has ended.
    if (days < 1 || static_cast<std::size_t>(days - 1) >= signs.size()) {
        return 3;
    }
    char digit = signs[static_cast<std::size_t>(days - 1)];
    if (digit == '1') {
        return 1;
    }
    if (digit == '2') {
        return 2;
    }
    return 3;
}

// ---- A/B tests ----

std::string ServerPlayerData::GetServerABTestInfo(ABTestType type) {
    // Not a plain getter: for two tests, reading group "B" also sends that test's one-time event,
    // so calling this for a log line or a check can trigger the report. That is why it and the
    // queries built on it are not const.
    const auto* row = FindABTest(type);
    if (!row) {
        return "X";
    }
    // Applies the row's member pointer to the current tags, so a newly stored login record takes
    // effect on the next read.
    std::string group = loginData.abtest_tags.*(row->field);
    if (group.empty()) {
        return "X";
    }
    if (group == "B" && type == ABTestType::dice_watchAd) {
        SendEventOnce("Dice_add_Group_B", &GameData::IsReportABTest_Dice_add_Group,
                      &GameData::SetIsReportABTest_Dice_add_Group);
    }
    if (group == "B" && type == ABTestType::main_slots_again) {
        SendEventOnce("Slots_extra5_Group_B", &GameData::IsReportABTest_Slots_extra5_Group,
                      &GameData::SetIsReportABTest_Slots_extra5_Group);
    }
    return group;
}

// Groups "A" and "X" are treated alike, so a player without a tag gets the same answer as group A.
// Any other letter gives false, not just "B".
bool ServerPlayerData::IsABTest_AX(ABTestType type) {
    std::string group = GetServerABTestInfo(type);
    return group == "A" || group == "X";
}

void ServerPlayerData::ReportABTestInfo() {
    // These two tags have no ABTestType and no table row, so they are read straight from the
    // record and GetServerABTestInfo cannot report them.
    if (loginData.abtest_tags.quick_add_ad == "B") {
        SendEventOnce("Blitz_extra_Group_B", &GameData::IsReportABTest_Blitz_extra_Group,
                      &GameData::SetIsReportABTest_Blitz_extra_Group);
    }
    if (loginData.abtest_tags.dice_new_land == "B") {
        SendEventOnce("Dice_boxcard_Group_B", &GameData::IsReportABTest_Dice_boxcard_Group,
                      &GameData::SetIsReportABTest_Dice_boxcard_Group);
    }
}

// ---- organic decision ----

void ServerPlayerData::SetOrganic(int type, const std::string& organic, const std::string& source) {
    // Called once per source of a verdict, in either order. The first call only stores its half;
    // the call that finds both halves present makes the decision. After that, each further call
    // decides, notifies and reports again.
    if (!source.empty()) {
        GameData::SetMediaSource(source);
    }
    if (type == 1) {
        AFOrganic = organic;
    } else {
        ServerOrganic = organic;
    }
    if (AFOrganic.empty() || ServerOrganic.empty()) {
        return;  // decided once both verdicts are known
    }
    std::string mediaSource = GameData::MediaSource();
    Debuger::Log(">>>>>归因: af=" + AFOrganic + " server=" + ServerOrganic + " media_source=" + mediaSource);
    // One paid verdict outweighs the other: "Organic" with "Non-organic" gives Non-organic.
    // "Organic" with "NONE" gives Organic, and so do two "NONE" verdicts, so this step does not
    // store NONE.
    bool eitherPaid = AFOrganic == NONORGANIC || ServerOrganic == NONORGANIC;
    GameData::SetOrganic(eitherPaid ? NONORGANIC : ORGANIC);
    // The server names one media source whose installs count as organic. With
    // no name configured nothing matches, or an install without any media
    // source would always be forced organic.
    const std::string& organicSource = loginData.organic_media_source;
    // Runs after the first write on purpose, since it overrides it. It can only turn the result to
    // organic, even when both verdicts were paid.
    if (!organicSource.empty() && mediaSource == organicSource) {
        Debuger::Log(">>>>>检测到时Apple Search，强制修改为自然量");
        GameData::SetOrganic(ORGANIC);
    }
    Debuger::Log(">>>>>归因完成: " + GameData::Organic());
    // Posted after GameData holds the final value, so a listener that asks IsRealOrganic or
    // IsFinishOrganic gets the new decision.
    ModelReactions::PostNotification(NotificationExtansion::MSGT_Orangic_Finish);
    if (auto& postOrganic = AnalyticsHooks::Get().postAFOrganic) {
        postOrganic();
    } else {
        Debuger::Log(">>>>>organic verdict report to the server requested (no sender attached)");
    }
}

bool ServerPlayerData::IsRealOrganic() const {
    // An undecided install counts as organic here, while IsFinishOrganic answers false for it.
    // Code that needs a settled verdict has to ask both: an empty value gives true here and false
    // there.
    std::string organic = GameData::Organic();
    return organic.empty() || organic == ORGANIC || organic == NONE;
}

bool ServerPlayerData::IsFinishOrganic() const {
    std::string organic = GameData::Organic();
    return !organic.empty() && organic != NONE;
}

}  // namespace game
