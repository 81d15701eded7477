#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace game {

template <class Signature>
class CallbackList;

// A list of function objects called in the order they were added. Adding and
// removing are safe from any thread: the list is copied on write under a
// mutex, and Invoke calls a snapshot, so a callback may add or remove
// callbacks (the change applies from the next Invoke).
template <class... Args>
class CallbackList<void(Args...)> {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // Returns a token for Remove; an empty function is not added (token 0).
    Token Add(Callback callback) {
        if (!callback) {
            return 0;
        }
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<Entries>(*entries_);
        Token token = ++lastToken_;
        next->push_back({token, std::move(callback)});
        entries_ = std::move(next);
        return token;
    }

    bool Remove(Token token) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<Entries>();
        for (const auto& entry : *entries_) {
            if (entry.token != token) {
                next->push_back(entry);
            }
        }
        bool removed = next->size() != entries_->size();
        entries_ = std::move(next);
        return removed;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        entries_ = std::make_shared<Entries>();
    }

    std::size_t Size() const { return Snapshot()->size(); }
    bool Empty() const { return Size() == 0; }

    void Invoke(Args... args) const {
        auto entries = Snapshot();
        for (const auto& entry : *entries) {
            entry.callback(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    using Entries = std::vector<Entry>;

    std::shared_ptr<const Entries> Snapshot() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const Entries> entries_ = std::make_shared<Entries>();
    Token lastToken_ = 0;
};

}  // namespace game
