#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace gameserver {

// A connection as the table sees it: something that can be told to close
// from any thread.
class TrackedConnection {
public:
    virtual ~TrackedConnection() = default;
    // Asks the connection to close; it finishes on its own thread.
    virtual void Close() = 0;
};

// The open connections of one front, up to a limit. Each connection is either
// waiting for its peer (to send a request, the rest of one, or to read an
// answer) or busy (its handler is at work). When a new connection arrives at
// the limit, the one that has waited longest makes room for it; busy ones are
// never dropped, so a peer that stalls can hold no more than its own slot for
// longer than its timeout, and a working client always gets in.
class ConnectionTable {
public:
    explicit ConnectionTable(std::size_t limit);

    struct Admission {
        bool admitted = false;
        // The connection that made room, to be closed by the caller; empty
        // when the table had room.
        std::shared_ptr<TrackedConnection> evicted;
    };
    // Adds a new connection, waiting for its first request. Refused when the
    // table is closed, or full of busy connections.
    Admission Admit(const std::shared_ptr<TrackedConnection>& connection);

    void MarkWaiting(TrackedConnection* connection);  // waits for its peer from now on
    void MarkBusy(TrackedConnection* connection);     // its handler is at work
    void Remove(TrackedConnection* connection);       // gone; unknown ones are ignored

    // Refuses every later admission and gives every connection still open.
    std::vector<std::shared_ptr<TrackedConnection>> CloseAll();

    std::size_t Size() const;
    std::size_t Limit() const { return limit_; }

private:
    struct Entry {
        std::weak_ptr<TrackedConnection> connection;
        bool waiting = false;
        std::list<TrackedConnection*>::iterator place;  // in waiting_ while waiting
    };

    void LeaveWaiting(Entry& entry);

    const std::size_t limit_;
    mutable std::mutex mutex_;
    std::unordered_map<TrackedConnection*, Entry> entries_;
    std::list<TrackedConnection*> waiting_;  // longest waiting first
    bool closed_ = false;
};

}  // namespace gameserver
