#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "gameserver/storage/postgres/Connection.h"

namespace gameserver::postgres {

// Connections shared by the server's threads: a thread leases one for a
// transaction and gives it back when the lease goes. Connections are opened
// when first needed, up to `size`; a thread that finds them all leased waits.
// A connection that lost its server is closed instead of being given back.
class ConnectionPool {
public:
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        ~Lease();
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    ConnectionPool(ConnectInfo info, std::size_t size);

    // Waits for a free connection (opening one when fewer than `size` are
    // open); throws postgres::Error when a new one cannot be opened.
    Lease Acquire();

    std::size_t Size() const { return size_; }

private:
    void GiveBack(std::unique_ptr<Connection> connection);

    const ConnectInfo info_;
    const std::size_t size_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace gameserver::postgres
