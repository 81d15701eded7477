#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// One batch of consumed slot spins as the client reports it in "slots_info":
// the theme of every spin in play order and whether an ad doubled its win.
struct SyncBatch {
    std::int64_t id = 0;
    std::vector<int> themes;
    std::vector<bool> doubled;
};

// Reads the JSON text of the batch list. Gives nothing and an explanation
// when the text is not a list of {"id", "data", "multiple_info"} objects.
std::optional<std::vector<SyncBatch>> ParseSyncBatches(const std::string& text, std::string& error);

}  // namespace gameserver
