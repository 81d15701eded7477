/*
 * Hands out connections as leases and takes them back when a lease is destroyed. open_ counts
 * idle, leased and still connecting ones together, and mutex_ guards it along with idle_.
 */
#include "gameserver/storage/postgres/ConnectionPool.h"

namespace gameserver::postgres {

ConnectionPool::Lease::~Lease() {
    if (pool_ && connection_)
        pool_->GiveBack(std::move(connection_));
}

ConnectionPool::ConnectionPool(ConnectInfo info, std::size_t size)
    : info_(std::move(info)), size_(size == 0 ? 1 : size) {}

ConnectionPool::Lease ConnectionPool::Acquire() {
    std::unique_lock<std::mutex> lock(mutex_);
    freed_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The slot is claimed before the lock is released, so other threads can't exceed size_ during
    // a slow connect; a failed connect returns the slot and wakes a waiter.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<Connection>(info_));
    } catch (...) {
        lock.lock();
        --open_;
        freed_.notify_one();
        throw;
    }
}

void ConnectionPool::GiveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (connection->IsUsable()) {
        idle_.push_back(std::move(connection));
    } else {
        --open_;  // the next Acquire opens a fresh one
    }
    freed_.notify_one();
}

}  // namespace gameserver::postgres
