// The persisted cache of dice rolls and ad views not yet reported ("DiceSyncCache").
#include <algorithm>

#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/server/GameToolJson.h"
#include "game/server/RecordsSync.h"

namespace game {

// Keeps the dice steps and ad views that wait to be reported as one stored record. Load restores
// it, AddCache, AddAd and ClearCache write the whole record back after their change, and the const
// getters turn the two lists into JSON for sending.
SyncDiceData SyncDiceData::Load() {
    auto stored = GameData::DiceData();
    if (stored.empty()) {
        return {};
    }
    auto record = GameTool::JsonDataToObject<SyncDiceData>(stored);
    if (!record) {
        Debuger::LogError(">>>>>stored DiceSyncCache does not map; starting an empty dice cache");
        return {};
    }
    return *record;
}

void SyncDiceData::Save() const {
    GameData::SetDiceData(GameTool::ObjectToJsonData(*this));
}

void SyncDiceData::AddCache(int index, int pos) {
    bool known = std::any_of(diceCache.begin(), diceCache.end(),
                             [index](const DiceStep& step) { return step.step_index == index; });
    // A step index is recorded once and the first position wins: index 5 at 3, then index 5 at 4,
    // leaves 3.
    if (!known) {
        diceCache.push_back(DiceStep{.step_index = index, .step_walk = pos});
    }
    Save();
}

void SyncDiceData::AddAd(int index, const std::string& network_id, const std::string& network_name,
                         const std::string& network_worth) {
    // Ad views are appended without a duplicate check, so one step can hold several.
    diceAdCache.dice_ad.push_back(DiceAdItem{.step_index = index,
                                             .network_id = network_id,
                                             .network_name = network_name,
                                             .network_worth = network_worth});
    Save();
}

std::optional<JsonValue> SyncDiceData::GetSyncCache() const {
    if (diceCache.empty()) {
        return std::nullopt;
    }
    // Steps are keyed by their index as text, so step 12 is stored under "12".
    JsonValue steps = JsonValue::object();
    for (const auto& step : diceCache) {
        steps[std::to_string(step.step_index)] = GameTool::ObjectToJsonData(step);
    }
    return steps;
}

bool SyncDiceData::GetSyncCache(std::string& info) const {
    auto steps = GetSyncCache();
    if (!steps) {
        info.clear();
        return false;
    }
    info = JsonValueText(*steps);
    return true;
}

std::string SyncDiceData::GetADCache() const {
    return GameTool::ObjectToJson(diceAdCache);
}

// Drops the reported steps but leaves diceAdCache as it was.
void SyncDiceData::ClearCache() {
    diceCache.clear();
    Save();
}

}  // namespace game
