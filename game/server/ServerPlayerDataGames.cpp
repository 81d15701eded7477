// Blitz, raffle, lotto and ticker state of the player model.
#include <algorithm>
#include <cstddef>

#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/server/APIManager.h"
#include "game/server/GameToolJson.h"
#include "game/server/ModelReactions.h"
#include "game/server/ServerPlayerData.h"
#include "game/server/SlotsHooks.h"

namespace game {

namespace {

// A blitz run counts as untouched only at exactly this level and this number of spins left;
// BlitzIsPlaying compares against both.
constexpr int kBlitzStartLevel = 1;
constexpr int kBlitzStartSpins = 3;
constexpr int kBlitzSpecialIcon = 10;
constexpr int kRaffleRunning = 2;

}  // namespace

// ---- blitz ----

bool ServerPlayerData::BlitzIsPlaying() const {
    // No flag says that a run is on; it is inferred from any departure from the start state. Level
    // 1 with 3 spins left is not playing, level 1 with 2 is, and level 2 with 3 is as well.
    const auto& blitz = loginData.promotion_slots;
    return blitz.current_level != kBlitzStartLevel || blitz.left_times != kBlitzStartSpins;
}

bool ServerPlayerData::BlitzIsNewPlayer() const {
    // Both halves matter: during a first run total_play_times may still be 0, and the started run
    // then ends the new-player state.
    return loginData.promotion_slots.total_play_times == 0 && !BlitzIsPlaying();
}

bool ServerPlayerData::BlitzCanPlay() {
    // The server's switch is tested first, so the A/B group is not even read while blitz is off.
    return loginData.promotion_slots.play_promotion_slots == 1 && IsABTest_B(ABTestType::blitz);
}

std::optional<BlitzLevelReward> ServerPlayerData::GetBlitzLevelReward(int level) const {
    for (const auto& reward : loginData.promotion_slots.level_reward) {
        if (reward.grade == level) {
            return reward;
        }
    }
    return std::nullopt;
}

std::array<int, ServerPlayerData::kBlitzSymbolSlots> ServerPlayerData::GetBlitzSymbols(int reelIndex) const {
    std::array<int, kBlitzSymbolSlots> icons{};
    std::size_t filled = 0;
    const auto& shown = loginData.promotion_slots.slots_info.show;
    // Walks the list backwards and stops at ten icons. If the reel's entries are listed as 4, 7,
    // 9, the result is 9, 7, 4 and seven zeros; with more than ten, the earliest listed ones are
    // left out.
    for (auto symbol = shown.rbegin(); symbol != shown.rend() && filled < icons.size(); ++symbol) {
        if (symbol->axis == reelIndex) {
            icons[filled++] = symbol->icon_id;
        }
    }
    return icons;
}

bool ServerPlayerData::BlitzReelHasIcon(int reelId) const {
    const auto& shown = loginData.promotion_slots.slots_info.show;
    return std::any_of(shown.begin(), shown.end(), [reelId](const BlitzSlotsSymbol& symbol) {
        return symbol.axis == reelId && symbol.icon_id == kBlitzSpecialIcon;
    });
}

int ServerPlayerData::GetTotalLineReward() const {
    int total = 0;
    for (const auto& line : loginData.promotion_slots.line_info) {
        for (const auto& part : line.line_data) {
            total += part.reward;
        }
    }
    return total;
}

// ---- raffle ----

std::int64_t ServerPlayerData::GetRaffleCdTimer() const {
    // The optional keeps "none running" apart from a real end time during the search; the caller
    // sees 0 for none. With running raffles ending at 500 and 300 it returns 300, the stored
    // end_at itself and not the time left.
    std::optional<std::int64_t> soonest;
    for (const auto& raffle : loginData.raffle_info) {
        if (raffle.status == kRaffleRunning && (!soonest || raffle.end_at < *soonest)) {
            soonest = raffle.end_at;
        }
    }
    return soonest.value_or(0);
}

bool ServerPlayerData::RaffleHasReveal() const {
    const auto& raffles = loginData.raffle_info;
    // Statuses above the running one count, so 3 or higher here.
    return std::any_of(raffles.begin(), raffles.end(),
                       [](const RaffleInfo& raffle) { return raffle.status > kRaffleRunning; });
}

bool ServerPlayerData::RaffleHasFree() const {
    const auto& raffles = loginData.raffle_info;
    return std::any_of(raffles.begin(), raffles.end(),
                       [](const RaffleInfo& raffle) { return raffle.daily_free_times > 0; });
}

// ---- lotto ----

const LottoInfo* ServerPlayerData::GetLottoInfo(int type) const {
    // The pointer refers into loginData. A later SetLoginData changes the contents beneath it, so
    // read it afresh instead of keeping it across a login.
    if (type == kLottoDaily) {
        return &loginData.lotto_info;
    }
    if (type == kLottoWeekly) {
        return &loginData.weekly_lotto_info;
    }
    return nullptr;
}

void ServerPlayerData::SetWeeklyLottoChance(int value) {
    loginData.weekly_choose_chance = value;
    loginData.weekly_chance_over_timestamp = ModelReactions::PassDayTimestamp();
}

bool ServerPlayerData::HasRedeemCard() const {
    const auto& cards = loginData.lotto_item;
    return std::any_of(cards.begin(), cards.end(), [](int count) { return count > 0; });
}

LottoGuideData& ServerPlayerData::LottoGuideRecord() {
    // GameData is read once and the record then lives in memory, so later outside changes to the
    // stored text are not noticed. Text that does not parse becomes a default record, and an empty
    // guide is filled with 13 zeros. A guide of another length is kept as it is.
    if (!lotto_guide) {
        lotto_guide = GameTool::JsonDataToObject<LottoGuideData>(GameData::LottoGuide()).value_or(LottoGuideData{});
        if (lotto_guide->guide.empty()) {
            lotto_guide->guide.assign(kLottoGuideSteps, 0);  // a new record: no step shown yet
        }
    }
    return *lotto_guide;
}

bool ServerPlayerData::GetLottoGuide(LottoGuideType type) {
    const auto& guide = LottoGuideRecord().guide;
    auto index = static_cast<std::size_t>(type);
    // The length must be exactly 13. For any other length each step reads as already shown, so the
    // tutorial stays quiet instead of indexing a list of a different layout.
    if (guide.size() != static_cast<std::size_t>(kLottoGuideSteps) || index >= guide.size()) {
        return false;
    }
    return guide[index] < 1;
}

void ServerPlayerData::CompletedLottoGuide(LottoGuideType type) {
    // Also the bounds check for the write below: a true answer proves the list has 13 entries and
    // the index fits. A repeated completion ends here without another save.
    if (!GetLottoGuide(type)) {
        return;
    }
    auto& record = LottoGuideRecord();
    record.guide[static_cast<std::size_t>(type)] = 1;
    GameData::SetLottoGuide(GameTool::ObjectToJsonData(record));
}

// ---- ticker ----

std::optional<TickInfo> ServerPlayerData::GetTickerInfo() const {
    if (tickData.empty()) {
        return std::nullopt;
    }
    // Returns a copy and leaves the head in place; PopTickerInfo is what moves the queue on.
    return tickData.front();
}

void ServerPlayerData::PopTickerInfo() {
    if (!tickData.empty()) {
        tickData.erase(tickData.begin());
    }
    // The request goes out whenever the queue is empty after the call, so popping an already empty
    // queue asks again.
    if (!tickData.empty()) {
        return;
    }
    if (auto& requestTicker = SlotsHooks::Get().requestTickerInfo) {
        requestTicker();
    } else {
        Debuger::Log(">>>>>ticker request asked for (no sender attached)");
    }
}

}  // namespace game
