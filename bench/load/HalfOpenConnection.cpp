/*
 * Keeps one TCP connection at a time waiting on the server with an unfinished request, going round
 * from connect to write to read and back. Each handler holds a shared pointer to the object, which
 * therefore lives as long as an operation is pending. The deadline ends the round from two sides:
 * a timer closes the current socket, and no new connect begins after it. Socket and timer have no
 * lock, so one object's handlers must not run at the same time.
 */
#include "bench/load/HalfOpenConnection.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <string_view>

namespace bench {

namespace asio = boost::asio;

namespace {

// A head that never ends.
constexpr std::string_view kHalfHead = "POST /api/user/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le";

}  // namespace

HalfOpenConnection::HalfOpenConnection(asio::io_context& io, asio::ip::tcp::endpoint server,
                                       Clock::time_point deadline, std::atomic<std::uint64_t>& closedByServer)
    : io_(io), server_(server), deadline_(deadline), closedByServer_(closedByServer), stopAt_(io) {}

void HalfOpenConnection::Start() {
    // At the deadline the held socket closes, which ends the wait below.
    stopAt_.expires_at(deadline_);
    stopAt_.async_wait([self = shared_from_this()](boost::system::error_code) {
        // There is no socket when the deadline had already passed at the start.
        if (self->socket_) {
            boost::system::error_code ignored;
            self->socket_->close(ignored);
        }
    });
    Connect();
}

void HalfOpenConnection::Connect() {
    if (Clock::now() >= deadline_)
        return;
    // Replacing the pointer destroys the previous socket, which closes it.
    socket_ = std::make_unique<asio::ip::tcp::socket>(io_);
    socket_->async_connect(server_, [self = shared_from_this()](boost::system::error_code error) {
        if (error)
            return self->Connect();
        asio::async_write(*self->socket_, asio::buffer(kHalfHead.data(), kHalfHead.size()),
                          [self](boost::system::error_code written, std::size_t) {
                              if (written)
                                  return self->Connect();
                              self->HoldUntilClosed();
                          });
    });
}

void HalfOpenConnection::HoldUntilClosed() {
    socket_->async_read_some(asio::buffer(scratch_),
                             [self = shared_from_this()](boost::system::error_code error, std::size_t) {
                                 // Checked before counting, because the timer's own close also
                                 // ends this read with an error and must not count as the
                                 // server's.
                                 if (Clock::now() >= self->deadline_)
                                     return;
                                 if (error)
                                     ++self->closedByServer_;
                                 self->Connect();
                             });
}

}  // namespace bench
