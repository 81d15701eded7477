#pragma once

#include <atomic>
#include <memory>

#include "engine/Handle.h"

namespace engine {

// What a signal's list and the connections know of one slot: whether it is
// still connected and the object it may be tied to. Signal<Args...> derives
// the typed slot that holds the function.
class SignalSlot {
public:
    virtual ~SignalSlot() = default;
    SignalSlot(const SignalSlot&) = delete;
    SignalSlot& operator=(const SignalSlot&) = delete;

    // Connected and, when tied to an owner, the owner still alive. Reading an
    // owner's life is a main-thread matter (see Signal.h).
    bool Live() const {
        if (!connected_.load()) {
            return false;
        }
        if (!hasOwner_) {
            return true;
        }
        auto life = owner_.lock();
        return life && life->alive;
    }
    void MarkDisconnected() { connected_.store(false); }

protected:
    // An empty owner (never given an object) ties the slot to nothing.
    explicit SignalSlot(std::weak_ptr<LifeToken> owner, bool hasOwner)
        : hasOwner_(hasOwner), owner_(std::move(owner)) {}

private:
    std::atomic<bool> connected_{true};
    const bool hasOwner_;
    const std::weak_ptr<LifeToken> owner_;
};

}  // namespace engine
