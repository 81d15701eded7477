/*
 * Keeps the switches in memory behind one mutex; edits work on a copy, so an edit that throws
 * changes nothing.
 */
#include "gameserver/storage/MemorySwitchStore.h"

namespace gameserver {

SwitchValues MemorySwitchStore::Read() {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_;
}

SwitchValues MemorySwitchStore::Change(const std::function<void(SwitchValues&)>& edit) {
    std::lock_guard<std::mutex> lock(mutex_);
    SwitchValues edited = values_;
    edit(edited);
    values_ = edited;
    return values_;
}

}  // namespace gameserver
