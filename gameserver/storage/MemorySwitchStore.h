#pragma once

#include <mutex>

#include "gameserver/storage/SwitchStore.h"

namespace gameserver {

// Switches of one process only, for a server handed a storage of its own
// that keeps none.
class MemorySwitchStore : public SwitchStore {
public:
    SwitchValues Read() override;
    SwitchValues Change(const std::function<void(SwitchValues&)>& edit) override;

private:
    std::mutex mutex_;
    SwitchValues values_;
};

}  // namespace gameserver
