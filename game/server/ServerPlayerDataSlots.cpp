// Slot machines, the spin wheel and the dice board of the player model.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/server/APIManager.h"
#include "game/server/ModelReactions.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"
#include "game/server/SlotsHooks.h"

namespace game {

namespace {

// Index of a theme in the per-machine lists; none (logged) for a theme
// outside 1..12 or a list the server sent too short.
std::optional<std::size_t> MachineIndex(int theme, const std::vector<int>& list) {
    // The range test comes before the cast, so theme 0 or below cannot wrap into a huge index.
    // Theme 3 maps to index 2, and a list of only 2 entries then gives nothing. Callers read that
    // as 0 or drop the write.
    if (theme < 1 || theme > ServerPlayerData::kThemeCount) {
        Debuger::LogError(">>>>>>>>>>>>>>非法的Theme：" + std::to_string(theme));
        return std::nullopt;
    }
    auto index = static_cast<std::size_t>(theme - 1);
    if (index >= list.size()) {
        Debuger::LogError(">>>>>no per-machine entry for theme " + std::to_string(theme) + " (list of " +
                          std::to_string(list.size()) + ")");
        return std::nullopt;
    }
    return index;
}

int ConfiguredJackpot(int theme) {
    auto* api = APIManager::Instance();
    if (!api) {
        Debuger::LogError(">>>>>no APIManager: jackpot of theme " + std::to_string(theme) + " read as 0");
        return 0;
    }
    return api->ConfigMgr().GetJackPot(theme);
}

// The threshold for GetDiceIsOpen. Falling back to 0 means a missing config does not hold the
// board closed for a player with a count of 0 or more.
int SlotsBeforeDiceOpens() {
    auto* config = ConfigManager::Instance();
    if (!config) {
        Debuger::LogError(">>>>>no ConfigManager: the dice board opens after 0 slot rounds");
        return 0;
    }
    return config->GlobleParam().OpenDice_Slots_Amount;
}

// The text in what appears only in the log when no hook is set; it should name the request in
// words that fit before "requested".
void CallOrLog(const std::function<void()>& hook, const char* what) {
    if (hook) {
        hook();
    } else {
        Debuger::Log(std::string(">>>>>") + what + " requested (no screen attached)");
    }
}

}  // namespace

// ---- slot machines ----

int ServerPlayerData::GetSlotsSpinCount(int theme) const {
    const auto& status = loginData.slots_info.status;
    auto index = MachineIndex(theme, status);
    return index ? status[*index] : 0;
}

void ServerPlayerData::SetSlotsSpinCount(int theme, int count) {
    auto& status = loginData.slots_info.status;
    // A theme without an entry is logged and the count dropped; the list is not grown to make
    // room.
    if (auto index = MachineIndex(theme, status)) {
        status[*index] = count;
    }
}

int ServerPlayerData::GetSlotsExtraCount(int theme) const {
    const auto& extra = loginData.slots_info.status_extra;
    auto index = MachineIndex(theme, extra);
    return index ? extra[*index] : 0;
}

int ServerPlayerData::GetThemeCount() const {
    const auto& status = loginData.slots_info.status;
    return static_cast<int>(std::count_if(status.begin(), status.end(), [](int count) { return count > 0; }));
}

int ServerPlayerData::GetTotalSlotsCount() const {
    const auto& status = loginData.slots_info.status;
    const auto& extra = loginData.slots_info.status_extra;
    int total = 0;
    // Stops at the shorter list, so a missing extra entry adds nothing. Extras count only for
    // machines with rounds left: status 2, 0, 1 with extras 5, 7, 4 gives 9.
    for (std::size_t i = 0; i < status.size() && i < extra.size(); ++i) {
        if (status[i] > 0) {
            total += extra[i];
        }
    }
    return total;
}

// Only looks at the reward; PopSlotsReward consumes it. Returning a jackpot also sets hitJackPot,
// which tells that method to remove the jackpot instead of the queue's head. Call this before
// SlotsCompleted, which pops as its last step.
std::optional<RewardItem> ServerPlayerData::GetSlotsReward() {
    int theme = ModelReactions::CurrentSlotsType();
    auto& slots = loginData.slots_info;
    auto jackpot = std::find_if(slots.jackpot.begin(), slots.jackpot.end(),
                                [theme](const JackPotResult& entry) { return entry.theme == theme; });
    // Turns rounds left into rounds played out of 6: with 4 left the result is 2, so a jackpot
    // whose time is 2 is due now. One that is not due falls through to the normal queue. Only the
    // first entry for the theme is examined.
    if (jackpot != slots.jackpot.end() && jackpot->time == 6 - GetSlotsSpinCount(theme)) {
        jackpotResult = RewardItem{};
        jackpotResult.order = kJackpotOrder;
        jackpotResult.type = RewardKind::money;  // a jackpot is a money amount
        jackpotResult.amount = static_cast<float>(ConfiguredJackpot(theme));
        // A copy, not an iterator, so it still holds if the jackpot list is replaced before the
        // round ends.
        hitJackPot = *jackpot;
        return jackpotResult;
    }
    if (slots.rewards.empty()) {
        Debuger::Log(">>>>>没有slots奖励，提示用户重登");
        ModelReactions::ShowConnectionLost();
        return std::nullopt;
    }
    // Copied out with the queue unchanged, so asking again before the pop gives the same reward.
    return slots.rewards.front();
}

void ServerPlayerData::PopSlotsReward() {
    auto& slots = loginData.slots_info;
    if (hitJackPot) {
        // Searched by value, since the list may have changed since the hit. If the entry is gone
        // nothing is erased, but the mark is cleared all the same and the ordinary queue keeps its
        // head, as this round was paid by the jackpot.
        auto paid = std::find(slots.jackpot.begin(), slots.jackpot.end(), *hitJackPot);
        if (paid != slots.jackpot.end()) {
            slots.jackpot.erase(paid);
        }
        hitJackPot.reset();
        return;
    }
    if (!slots.rewards.empty()) {
        slots.rewards.erase(slots.rewards.begin());
    }
}

bool ServerPlayerData::SlotsCompleted(int theme, const std::optional<std::string>& network_name,
                                      const std::optional<std::string>& network_id) {
    // The round is recorded first, while the count still includes it. Without an APIManager the
    // countdown and the pop below still run.
    if (auto* api = APIManager::Instance()) {
        api->SyncData().AddSyncCache(theme, network_name, network_id);
    } else {
        Debuger::LogError(">>>>>no APIManager: the round of theme " + std::to_string(theme) +
                          " is not recorded");
    }
    // Clamped at 0, so completing a machine with no rounds left cannot store a negative count. The
    // counter hook runs next and sees the lowered count, while the round's reward is still
    // unconsumed.
    SetSlotsSpinCount(theme, std::max(0, GetSlotsSpinCount(theme) - 1));
    CallOrLog(SlotsHooks::Get().refreshSlotsRoundCounter, "slot round counter refresh");
    PopSlotsReward();
    // A theme without an entry reads as 0 and therefore returns false.
    return GetSlotsSpinCount(theme) > 0;
}

// ---- spin wheel ----

int ServerPlayerData::GetSpinItemAmount(int type) const {
    for (const auto& item : loginData.item_info) {
        if (item.type == type) {
            return item.amount;
        }
    }
    return 0;
}

std::optional<RewardItem> ServerPlayerData::GetSpinReward() {
    // Unlike GetSlotsReward, this takes the head off at once. Hand the result to SpinCompleted
    // afterwards; called without it, that method would pay the reward now at the front.
    auto& queue = loginData.slots_info.span_reward;
    if (queue.empty()) {
        Debuger::Log(">>>>>没有实物转盘奖励，提示用户重登");
        ModelReactions::ShowConnectionLost();
        return std::nullopt;
    }
    // The copy must come before the erase, which would leave a reference to the front element
    // dangling.
    RewardItem reward = queue.front();
    queue.erase(queue.begin());
    return reward;
}

void ServerPlayerData::SpinCompleted(const std::optional<RewardItem>& lastreward) {
    const auto& queue = loginData.slots_info.span_reward;
    // An empty queue is a problem only when no reward was passed in. This test is what allows
    // front() to be called below.
    if (!lastreward && queue.empty()) {
        Debuger::LogError(">>>>>no wheel reward to pay");
        return;
    }
    RewardItem reward = lastreward ? *lastreward : queue.front();
    // Pays into GameData, not into the login record's balance. A reward of another kind changes
    // neither amount, but the item refresh and the confirmation still follow.
    if (reward.type == RewardKind::chips) {
        GameData::AddChips(reward.amount);
    } else if (reward.type == RewardKind::money) {
        GameData::SetMoney(GameData::Money() + reward.amount);
    }
    CallOrLog(SlotsHooks::Get().refreshSpinItems, "wheel item refresh");
    const auto& confirm = SlotsHooks::Get().openSpinRewardConfirm;
    if (confirm) {
        confirm(reward.type, reward.amount);
    } else {
        Debuger::Log(">>>>>wheel reward confirmation requested (no screen attached): type " +
                     std::to_string(reward.type));
    }
}

// ---- dice board ----

bool ServerPlayerData::GetDiceIsOpen() {
    // Three gates in order: the test group, the number of slot rounds played, and the map seed.
    // Asking is not free of effects, as it may send the group event and the opening event.
    std::string group = GetServerABTestInfo(ABTestType::dice);
    // One flag for the three group events: only the first reading's group is reported.
    auto reportGroupOnce = [](const std::string& letter) {
        if (!GameData::DiceIsReportABTest()) {
            SendEvent("Dice_group_" + letter);
            GameData::SetDiceIsReportABTest(true);
        }
    };
    // Groups A and X keep the board closed whatever was played. A letter other than A, X or B
    // passes on to the remaining gates but is not reported.
    if (group == "A" || group == "X") {
        reportGroupOnce(group);
        return false;
    }
    if (group == "B") {
        reportGroupOnce(group);
    }
    // With a threshold of 30, a count of 29 is still closed and 30 goes on.
    if (loginData.slots_info.total_play_slots < SlotsBeforeDiceOpens()) {
        return false;
    }
    // The opening event depends on the group and the rounds alone. It comes before the seed test,
    // so it can be sent while a negative seed still makes the answer false.
    if (!GameData::DiceIsOpen()) {
        SendEvent("Dice_func_open");
        GameData::SetDiceIsOpen(true);
    }
    return loginData.map_info.seed >= 0;
}

void ServerPlayerData::SetDiceAmount(int value) {
    // Has to compare before the new value is stored. A drop of any size sends one event; an equal
    // or higher value sends none.
    if (value < loginData.slots_info.dice) {
        SendEvent("Dice_consume_dice");
    }
    loginData.slots_info.dice = value;
    // Posted after the store, so a listener reading DiceAmount gets the new number. It is posted
    // even if the amount did not change.
    ModelReactions::PostNotification(NotificationExtansion::MSGT_Refresh_Dice);
}

void ServerPlayerData::SetDiceRate(int value) {
    // A full rate is exchanged for a die: 130 adds one and stores 30, while 250 adds one and
    // stores 150. Going through SetDiceAmount also posts the dice refresh, and since the amount
    // rises no consume event is sent.
    if (value >= 100) {
        SetDiceAmount(DiceAmount() + 1);
        SendEvent("Dice_slots_add");
        value -= 100;  // one die per write, even for 200 or more
    }
    loginData.slots_info.dice_rate = value;
}

std::optional<RoutesItem> ServerPlayerData::GetNextStep(int step, int index) const {
    for (const auto& route : loginData.map_info.routes) {
        // The step alone does not identify a route entry; the index must match too. The first
        // match is returned as a copy.
        if (route.route.step == step && route.route.index == index) {
            return route;
        }
    }
    return std::nullopt;
}

std::optional<RewardItem> ServerPlayerData::GetLandReward(int round, int pos) const {
    for (const auto& entry : loginData.map_info.rewards) {
        // The pos argument is compared with the entry's step, and the same step can carry another
        // reward in another round.
        if (entry.round == round && entry.step == pos) {
            return entry.reward;
        }
    }
    return std::nullopt;
}

float ServerPlayerData::GetRandomMoneyReward(int round, int pos) const {
    auto reward = GetLandReward(round, pos);
    // Gives the bare amount without checking the reward's kind, so 0 can mean either no entry or
    // an entry worth 0.
    return reward ? reward->amount : 0.0F;
}

}  // namespace game
