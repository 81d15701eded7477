#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Connection.h"
#include "engine/Handle.h"
#include "engine/ScopedConnection.h"
#include "engine/SignalSlot.h"
#include "engine/SlotList.h"

namespace engine {

// The one listener mechanism between the layers: a list of slots that Emit
// calls with its values.
//
//   Signal<int, int> chipsChanged;
//   Connection c = chipsChanged.Connect([](int from, int to) { ... });
//   chipsChanged.Connect([this](int, int to) { Show(to); }, GetHandle());  // dropped with this component
//   ScopedConnection s = chipsChanged.Connect(...);                        // disconnected with s
//   chipsChanged.Emit(100, 250);
//
// Contract:
// - Emit calls the slots in the order they were connected, each with the same
//   values (by const reference where Args says so, otherwise copied per slot).
// - Changes during an emit: a slot connected while an emit runs is first called
//   by the next emit. A slot disconnected while an emit runs (by any slot, by
//   DisconnectAll, by its owner dying or by the signal being destroyed) is not
//   called by that emit if its turn has not come yet. A slot may emit the same
//   signal again; the inner emit sees the list as it is then.
// - A slot tied to an owner (any Handle<T>: a GameObject or a component) is not
//   called once the owner is gone and leaves the list at the next emit or
//   connect. Like timers, it still runs in the frame its owner is marked with
//   Destroy(), up to the end-of-frame destroy. Connecting to an owner that is
//   already gone connects nothing; an empty handle ties the slot to nothing.
// - Connecting an empty function connects nothing (the Connection reads as
//   not connected).
// - Lifetimes: the signal may die before its connections; Connection and
//   ScopedConnection then do nothing. A signal destroyed by one of its own slots
//   stops its emit there.
// - Threads: Connect, Disconnect, DisconnectAll, SlotCount and Emit may be called
//   from any thread. Slots run on the emitting thread. The app object's events
//   and the native bridge's callbacks are subscribed from other threads; one
//   uncontended lock per call is cheaper than keeping a second signal type. Owner
//   handles are main-thread things, so tie slots to owners, and emit signals that
//   have such slots, on the main thread only.
// - Not copyable or movable: connections point at this signal.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    ~Signal() { slots_->Clear(); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection Connect(Slot slot) { return Add(std::move(slot), {}, false); }

    // The slot is dropped once the owner is gone; until then it may safely
    // capture the owner's `this`.
    template <class T>
    Connection Connect(Slot slot, const Handle<T>& owner) {
        if (owner.IsEmpty()) {
            return Connect(std::move(slot));
        }
        if (!owner) {
            return {};
        }
        return Add(std::move(slot), owner.Life(), true);
    }

    void Emit(Args... args) const {
        // Only the snapshot is used from here on: a slot may destroy this signal.
        const auto slots = slots_->Snapshot();
        for (const auto& slot : *slots) {
            if (slot->Live()) {
                static_cast<const TypedSlot&>(*slot).function(args...);
            }
        }
    }

    void DisconnectAll() { slots_->Clear(); }
    // The slots the next emit would call.
    std::size_t SlotCount() const { return slots_->LiveCount(); }

private:
    class TypedSlot : public SignalSlot {
    public:
        TypedSlot(Slot slotFunction, std::weak_ptr<LifeToken> owner, bool hasOwner)
            : SignalSlot(std::move(owner), hasOwner), function(std::move(slotFunction)) {}
        const Slot function;
    };

    Connection Add(Slot slot, std::weak_ptr<LifeToken> owner, bool hasOwner) {
        if (!slot) {
            return {};
        }
        auto typed = std::make_shared<TypedSlot>(std::move(slot), std::move(owner), hasOwner);
        Connection connection(slots_, typed);
        slots_->Add(std::move(typed));
        return connection;
    }

    std::shared_ptr<SlotList> slots_ = std::make_shared<SlotList>();
};

}  // namespace engine
