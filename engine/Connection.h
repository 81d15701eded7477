#pragma once

#include <memory>

#include "engine/SignalSlot.h"
#include "engine/SlotList.h"

namespace engine {

template <class... Args>
class Signal;

// The link between a signal and one slot it calls. It does not own the slot:
// dropping a Connection leaves the slot connected (use ScopedConnection for
// that). Copies refer to the same slot, so any of them can disconnect it.
// A default Connection, or one whose signal is gone, is simply not connected;
// every call on it is harmless.
class Connection {
public:
    Connection() = default;

    // The slot is not called again, not even later in an emit that is running
    // now. A slot that is running at this moment (this one, or one on another
    // thread) finishes.
    void Disconnect();
    // Still called by the next emit: not disconnected, the signal alive and
    // the owner (if the slot has one) alive.
    bool Connected() const;

private:
    template <class... Args>
    friend class Signal;

    Connection(std::weak_ptr<SlotList> list, std::weak_ptr<SignalSlot> slot)
        : list_(std::move(list)), slot_(std::move(slot)) {}

    std::weak_ptr<SlotList> list_;
    std::weak_ptr<SignalSlot> slot_;
};

}  // namespace engine
