/*
 * Tracks open connections in a map and, in a second list, those waiting for their peer, longest
 * first; one mutex guards both. The map holds weak references, so the table keeps no connection
 * alive. It closes none either: Admit and CloseAll hand connections back for the caller to close.
 */
#include "gameserver/http/ConnectionTable.h"

namespace gameserver {

ConnectionTable::ConnectionTable(std::size_t limit) : limit_(limit) {}

ConnectionTable::Admission ConnectionTable::Admit(const std::shared_ptr<TrackedConnection>& connection) {
    std::lock_guard lock(mutex_);
    Admission admission;
    if (closed_)
        return admission;
    // A connection that went without saying so frees its place as it is found.
    while (entries_.size() >= limit_ && !waiting_.empty()) {
        TrackedConnection* oldest = waiting_.front();
        waiting_.pop_front();
        // A pointer in waiting_ always has its entry, as both change under one lock, so the result
        // needs no check.
        auto found = entries_.find(oldest);
        std::shared_ptr<TrackedConnection> alive = found->second.connection.lock();
        entries_.erase(found);
        if (alive) {
            // Handed out, not released here: a connection's destructor calls Remove, which takes
            // this same mutex.
            admission.evicted = std::move(alive);
            break;
        }
    }
    if (entries_.size() >= limit_)
        return admission;
    TrackedConnection* key = connection.get();
    waiting_.push_back(key);
    entries_[key] = Entry{connection, true, std::prev(waiting_.end())};
    admission.admitted = true;
    return admission;
}

void ConnectionTable::LeaveWaiting(Entry& entry) {
    if (entry.waiting) {
        waiting_.erase(entry.place);
        entry.waiting = false;
    }
}

// Leaving the list first avoids a double place and moves a waiting connection to the back: A, B
// becomes B, A when A is marked.
void ConnectionTable::MarkWaiting(TrackedConnection* connection) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(connection);
    if (found == entries_.end())
        return;
    LeaveWaiting(found->second);
    waiting_.push_back(connection);
    found->second.waiting = true;
    found->second.place = std::prev(waiting_.end());
}

void ConnectionTable::MarkBusy(TrackedConnection* connection) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(connection);
    if (found != entries_.end())
        LeaveWaiting(found->second);
}

void ConnectionTable::Remove(TrackedConnection* connection) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(connection);
    if (found == entries_.end())
        return;
    LeaveWaiting(found->second);
    entries_.erase(found);
}

std::vector<std::shared_ptr<TrackedConnection>> ConnectionTable::CloseAll() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    std::vector<std::shared_ptr<TrackedConnection>> open;
    for (auto& [key, entry] : entries_) {
        if (auto alive = entry.connection.lock())
            open.push_back(std::move(alive));
    }
    entries_.clear();
    waiting_.clear();
    return open;
}

std::size_t ConnectionTable::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace gameserver
