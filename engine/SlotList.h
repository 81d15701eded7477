#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/SignalSlot.h"

namespace engine {

// The slots of one signal, in the order they were connected, shared between
// the signal and its connections (which hold it weakly, so a connection that
// outlives its signal finds nothing to remove). The list is copied on write:
// an emit walks the snapshot it took, so connecting and disconnecting while
// it runs change only later emits. Every member may be called from any thread.
class SlotList {
public:
    using Slots = std::vector<std::shared_ptr<SignalSlot>>;

    void Add(std::shared_ptr<SignalSlot> slot);
    // Marks the slot disconnected and takes it out of the list.
    void Remove(SignalSlot& slot);
    // Marks every slot disconnected and empties the list.
    void Clear();
    // The slots to call, after dropping those that are no longer live (their
    // owner died). Callers check Live() again before each call.
    std::shared_ptr<const Slots> Snapshot();
    std::size_t LiveCount() const;

private:
    // Swaps in the new list; the old one is released after the lock, because
    // releasing it may destroy a slot's function, and its captures may
    // disconnect from this very list.
    void Replace(std::shared_ptr<const Slots> next, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::shared_ptr<const Slots> slots_ = std::make_shared<const Slots>();
};

}  // namespace engine
