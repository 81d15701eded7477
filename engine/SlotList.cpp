/*
 * Each change builds a fresh vector and swaps it in under the mutex; a vector once published is
 * not altered, so an emit can walk its snapshot without the lock. Disconnection is also recorded
 * in the slot itself, which is how an emit already under way learns of it.
 */
#include "engine/SlotList.h"

#include <algorithm>
#include <utility>

namespace engine {

void SlotList::Add(std::shared_ptr<SignalSlot> slot) {
    std::unique_lock lock(mutex_);
    auto next = std::make_shared<Slots>();
    next->reserve(slots_->size() + 1);
    for (const auto& existing : *slots_) {
        // Dropping dead slots here keeps a signal that is often connected but seldom emitted from
        // piling them up.
        if (existing->Live()) {
            next->push_back(existing);
        }
    }
    next->push_back(std::move(slot));
    Replace(std::move(next), lock);
}

void SlotList::Remove(SignalSlot& slot) {
    slot.MarkDisconnected();
    std::unique_lock lock(mutex_);
    auto next = std::make_shared<Slots>();
    for (const auto& existing : *slots_) {
        if (existing.get() != &slot) {
            next->push_back(existing);
        }
    }
    Replace(std::move(next), lock);
}

void SlotList::Clear() {
    std::unique_lock lock(mutex_);
    for (const auto& slot : *slots_) {
        slot->MarkDisconnected();
    }
    Replace(std::make_shared<const Slots>(), lock);
}

std::shared_ptr<const SlotList::Slots> SlotList::Snapshot() {
    std::unique_lock lock(mutex_);
    const bool anyDead = std::any_of(slots_->begin(), slots_->end(),
                                     [](const std::shared_ptr<SignalSlot>& slot) { return !slot->Live(); });
    if (!anyDead) {
        return slots_;
    }
    auto next = std::make_shared<Slots>();
    for (const auto& slot : *slots_) {
        if (slot->Live()) {
            next->push_back(slot);
        }
    }
    // A second reference, taken before Replace gives up the lock: by the time it returns, another
    // thread may have put a different list in slots_.
    std::shared_ptr<const Slots> live = next;
    Replace(std::move(next), lock);
    return live;
}

std::size_t SlotList::LiveCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(slots_->begin(), slots_->end(),
                      [](const std::shared_ptr<SignalSlot>& slot) { return slot->Live(); }));
}

// Takes the lock held and returns with it released, so callers must not touch slots_ afterwards.
void SlotList::Replace(std::shared_ptr<const Slots> next, std::unique_lock<std::mutex>& lock) {
    std::shared_ptr<const Slots> old = std::exchange(slots_, std::move(next));
    lock.unlock();
    old.reset();
}

}  // namespace engine
