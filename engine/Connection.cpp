/*
 * Cuts or tests a link through weak pointers, locking them just for the call, so a Connection
 * keeps neither signal nor slot alive.
 */
#include "engine/Connection.h"

namespace engine {

void Connection::Disconnect() {
    auto slot = slot_.lock();
    if (!slot) {
        return;
    }
    if (auto list = list_.lock()) {
        list->Remove(*slot);
    } else {
        // The list is gone, so the slot itself has to carry the mark.
        slot->MarkDisconnected();
    }
    list_.reset();
    slot_.reset();
}

bool Connection::Connected() const {
    auto slot = slot_.lock();
    return slot && slot->Live() && !list_.expired();
}

}  // namespace engine
