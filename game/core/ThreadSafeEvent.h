#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace game {

// A list of handlers that any thread may add to or remove from. Raise calls a
// snapshot in the order added, outside the lock, so a handler may change the list.
class ThreadSafeEvent {
public:
    using Id = std::uint64_t;

    // Returns the id that removes the handler again.
    Id Add(std::function<void()> handler) {
        std::lock_guard guard(lock_);
        Id id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }

    bool Remove(Id id) {
        std::lock_guard guard(lock_);
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& entry) { return entry.first == id; });
        if (it == handlers_.end()) {
            return false;
        }
        handlers_.erase(it);
        return true;
    }

    bool Empty() const {
        std::lock_guard guard(lock_);
        return handlers_.empty();
    }

    void Raise() const {
        std::vector<std::pair<Id, std::function<void()>>> snapshot;
        {
            std::lock_guard guard(lock_);
            snapshot = handlers_;
        }
        for (auto& entry : snapshot) {
            if (entry.second) {
                entry.second();
            }
        }
    }

private:
    mutable std::mutex lock_;
    Id nextId_ = 1;
    std::vector<std::pair<Id, std::function<void()>>> handlers_;
};

}  // namespace game
