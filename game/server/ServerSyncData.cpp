// The persisted queue of consumed slot spins ("SyncData").
//
// Batch ids: the batch being filled (cache) carries the id it will be sent
// with; the server answers with sync_times, the highest batch id it has
// applied. Batches up to that id are done, later ones stay pending, and the
// cache's id only ever grows, so no two batches share an id.
#include <algorithm>

#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/server/APIManager.h"
#include "game/server/GameToolJson.h"
#include "game/server/RecordsSync.h"
#include "game/server/ServerPlayerData.h"

namespace game {

namespace {

int SpinsLeft(int theme) {
    auto* api = APIManager::Instance();
    return api ? api->PlayerData().GetSlotsSpinCount(theme) : 0;
}

}  // namespace

ServerSyncData ServerSyncData::Load() {
    auto stored = GameData::SyncData();
    if (stored.empty()) {
        return {};
    }
    auto record = GameTool::JsonDataToObject<ServerSyncData>(stored);
    if (!record) {
        Debuger::LogError(">>>>>stored SyncData does not map; starting an empty sync queue");
        return {};
    }
    return *record;
}

void ServerSyncData::Save() const {
    GameData::SetSyncData(GameTool::ObjectToJsonData(*this));
}

void ServerSyncData::AddSyncCache(int theme, const std::optional<std::string>& network_name,
                                  const std::optional<std::string>& network_id) {
    // Duplicate guard; lastTheme is never set, so it cannot fire for a real theme.
    if (theme == lastTheme) {
        int status = SpinsLeft(theme);
        if (status >= lastStatus) {
            Debuger::LogError(">>>>>>>>>>>>>>>>>重复的数据写入！theme：" + std::to_string(theme) +
                              "; status:" + std::to_string(status));
            return;
        }
        Save();
        return;
    }
    cache.data.push_back(theme);
    cache.multiple_info.push_back(SlotsVideoData{.network_name = network_name, .network_id = network_id});
    Save();
}

bool ServerSyncData::TryToGetSyncInfo(std::string& text) {
    if (!cache.data.empty()) {
        std::int64_t nextId = cache.id + 1;
        sycnDataItems.push_back(std::move(cache));
        cache = SycnDataItem{.id = nextId, .data = {}, .multiple_info = {}};
    }
    if (sycnDataItems.empty()) {
        text.clear();
        return false;
    }
    text = JsonValueText(base::record::WriteValue(sycnDataItems));
    return true;
}

void ServerSyncData::SyncSuccess(std::int64_t index) {
    BeginIndex = index + 1;
    std::erase_if(sycnDataItems, [index](const SycnDataItem& batch) { return batch.id <= index; });
    if (EndIndex < BeginIndex) {
        EndIndex = BeginIndex;
    }
    cache.id = std::max(cache.id, BeginIndex);
    Save();
}

std::size_t ServerSyncData::QueuedSpins() const {
    std::size_t spins = cache.data.size();
    for (const auto& batch : sycnDataItems) {
        spins += batch.data.size();
    }
    return spins;
}

}  // namespace game
