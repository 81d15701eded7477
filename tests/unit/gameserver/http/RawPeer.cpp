/*
 * Plays the client side of a raw TCP connection with blocking calls, so each step finishes before
 * a test goes on. Bytes go out exactly as given, and answers are parsed as HTTP from a buffer that
 * lives as long as the peer. What one read takes in beyond its answer stays there for the next
 * read, and the wait for a close looks there first.
 */
#include "unit/gameserver/http/RawPeer.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>
#include <stdexcept>

namespace gameserver::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;

// The connect call throws when nothing listens on the port, so a peer that was built is connected.
RawPeer::RawPeer(int port) : socket_(io_) {
    socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    timeval guard{10, 0};
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
}

// Loops until all the bytes are written and throws on failure, where a single socket write could
// stop part way.
void RawPeer::Send(std::string_view bytes) {
    asio::write(socket_, asio::buffer(bytes.data(), bytes.size()));
}

std::optional<RawAnswer> RawPeer::ReadAnswer() {
    http::response<http::string_body> response;
    beast::error_code error;
    http::read(socket_, buffer_, response, error);
    if (error)
        return std::nullopt;
    return RawAnswer{static_cast<int>(response.result_int()), response.body(), response.keep_alive()};
}

// Bytes left in the buffer are data the server sent and the test has not read, so the answer is
// false without touching the socket.
bool RawPeer::WaitForClose() {
    if (buffer_.size() > 0)
        return false;
    std::array<char, 512> scratch{};
    beast::error_code error;
    std::size_t bytes = socket_.read_some(asio::buffer(scratch), error);
    // A reset counts as a close too, since a server that closes with unread input may cause one
    // instead of an orderly end.
    return bytes == 0 && (error == asio::error::eof || error == asio::error::connection_reset);
}

std::string GetRequest(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

}  // namespace gameserver::test
