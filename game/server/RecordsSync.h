#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Record.h"
#include "game/server/JsonValue.h"

// The persisted sync queues: records the client writes itself and keeps as
// JSON text in the preferences until the server confirms them. The queue
// operations are implemented in ServerSyncData.cpp and SyncDiceData.cpp; every
// change that must survive a restart is persisted through GameData before the
// call returns.
namespace game {

// The ad that doubled one spin's win; both names null when it was not doubled.
struct SlotsVideoData {
    std::optional<std::string> network_name;
    std::optional<std::string> network_id;
    REELHOUSE_RECORD(SlotsVideoData, network_name, network_id)
};

// Progress of the lotto tutorial, persisted as the JSON text {"guide":[...]}.
struct LottoGuideData {
    std::vector<int> guide;
    REELHOUSE_RECORD(LottoGuideData, guide)
};

// One batch of consumed spins.
struct SycnDataItem {
    std::int64_t id = 1;
    std::vector<int> data;                      // theme of each consumed spin, in play order
    std::vector<SlotsVideoData> multiple_info;  // one per spin, same order
    REELHOUSE_RECORD(SycnDataItem, id, data, multiple_info)
};

// Slot results not yet confirmed by the server ("SyncData").
struct ServerSyncData {
    std::int64_t BeginIndex = 0;              // id after the last acknowledged batch
    std::int64_t EndIndex = 0;                // highest BeginIndex seen
    std::vector<SycnDataItem> sycnDataItems;  // batches handed to requests, not yet acknowledged
    SycnDataItem cache{.id = 0, .data = {}, .multiple_info = {}};  // the batch being filled
    int lastTheme = 0;
    int lastStatus = 0;
    REELHOUSE_RECORD(ServerSyncData, BeginIndex, EndIndex, sycnDataItems, cache, lastTheme, lastStatus)

    // The queue as persisted; a fresh queue when nothing (or nothing readable) is stored.
    static ServerSyncData Load();
    void Save() const;

    // Appends one consumed spin (and the ad that doubled it, if any) to the
    // batch being filled; persists.
    void AddSyncCache(int theme, const std::optional<std::string>& network_name,
                      const std::optional<std::string>& network_id);
    // Moves a filled batch to the pending list, then gives the JSON array of
    // every pending batch; false and an empty text when nothing is pending.
    bool TryToGetSyncInfo(std::string& text);
    // The server has applied every batch up to and including `index`
    // (sync_times): those leave the pending list; persists.
    void SyncSuccess(std::int64_t index);
    // Spins recorded and not yet confirmed: the pending batches and the one being filled.
    std::size_t QueuedSpins() const;
};

// One dice roll not yet reported.
struct DiceStep {
    int step_index = 0;  // roll number
    int step_walk = 0;   // board position reached
    REELHOUSE_RECORD(DiceStep, step_index, step_walk)
};

// An ad watched on the dice board, with the roll number it was watched at.
struct DiceAdItem {
    int step_index = 0;
    std::string network_id;
    std::string network_name;
    std::string network_worth;
    REELHOUSE_RECORD(DiceAdItem, step_index, network_id, network_name, network_worth)
};

struct DiceAdCache {
    std::vector<DiceAdItem> dice_ad;
    REELHOUSE_RECORD(DiceAdCache, dice_ad)
};

// Dice moves and ad views not yet confirmed ("DiceSyncCache").
struct SyncDiceData {
    std::vector<DiceStep> diceCache;
    DiceAdCache diceAdCache;
    REELHOUSE_RECORD(SyncDiceData, diceCache, diceAdCache)

    // The cache as persisted; empty when nothing (or nothing readable) is stored.
    static SyncDiceData Load();
    void Save() const;

    // Records a roll unless that roll number is already recorded; persists.
    void AddCache(int index, int pos);
    // Records an ad watched at roll `index`; persists.
    void AddAd(int index, const std::string& network_id, const std::string& network_name,
               const std::string& network_worth);
    // The rolls as an object keyed by the decimal roll number; none when there are none.
    std::optional<JsonValue> GetSyncCache() const;
    bool GetSyncCache(std::string& info) const;
    // The ad list as JSON text ({"dice_ad":[...]}).
    std::string GetADCache() const;
    // Forgets the reported rolls (the ad list stays); persists.
    void ClearCache();
};

}  // namespace game
