#pragma once

#include "game/core/CallbackList.h"

namespace game {

// An event without arguments that any thread may subscribe to or leave: the
// app object's background and foreground events. Raise calls the handlers in
// the order added, from a snapshot, so a handler may change the list.
class ThreadSafeEvent : public CallbackList<void()> {
public:
    using Id = Token;

    void Raise() const { Invoke(); }
};

}  // namespace game
