#pragma once

#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>

namespace bench {

// A peer that holds a connection with half a request head sent, and opens
// another in the same state each time the server closes it, until its
// deadline.
class HalfOpenConnection : public std::enable_shared_from_this<HalfOpenConnection> {
public:
    using Clock = std::chrono::steady_clock;

    HalfOpenConnection(boost::asio::io_context& io, boost::asio::ip::tcp::endpoint server,
                       Clock::time_point deadline, std::atomic<std::uint64_t>& closedByServer);

    void Start();

private:
    void Connect();
    void HoldUntilClosed();

    boost::asio::io_context& io_;
    const boost::asio::ip::tcp::endpoint server_;
    const Clock::time_point deadline_;
    std::atomic<std::uint64_t>& closedByServer_;
    std::unique_ptr<boost::asio::ip::tcp::socket> socket_;
    boost::asio::steady_timer stopAt_;
    std::array<char, 256> scratch_{};
};

}  // namespace bench
