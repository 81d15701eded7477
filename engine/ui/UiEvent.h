#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// A list of listeners. Add returns an id for Remove; listeners added or
// removed while the event runs take effect from the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Listener listener) {
        Id id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAll() { listeners_.clear(); }
    std::size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            if (entry.listener) {
                entry.listener(args...);
            }
        }
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

}  // namespace engine::ui
