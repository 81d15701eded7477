#pragma once

// A TCP peer of the test's own that writes whatever bytes it is given, so a
// test can send half a request, a broken one, or many at once, and see what
// the server does with its connection.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver::test {

struct RawAnswer {
    int status = 0;
    std::string body;
    bool keepAlive = false;
};

class RawPeer {
public:
    // Connects to 127.0.0.1:port. Every read gives up after a guard of ten
    // seconds, so a server that never answers fails the test instead of
    // hanging it.
    explicit RawPeer(int port);

    void Send(std::string_view bytes);
    // The next answer; nothing when the connection closed (or the guard ran
    // out) first.
    std::optional<RawAnswer> ReadAnswer();
    // Waits until the server closes the connection: true when it did, false
    // when bytes came instead or the guard ran out.
    bool WaitForClose();

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
};

// "GET <target> HTTP/1.1" with a Host header and nothing more.
std::string GetRequest(const std::string& target);

}  // namespace gameserver::test
