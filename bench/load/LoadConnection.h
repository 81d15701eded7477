#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/load/SignedRequests.h"

namespace bench {

// What one connection saw.
struct ConnectionFigures {
    std::vector<std::uint32_t> latenciesUs;  // of every answered request
    std::uint64_t errors = 0;                // no answer, not HTTP 200, or not code 0
    std::uint64_t succeeded = 0;
};

// One keep-alive connection that sends a request, waits for its answer and
// sends the next, until its deadline; it reconnects after a fault.
class LoadConnection : public std::enable_shared_from_this<LoadConnection> {
public:
    using Clock = std::chrono::steady_clock;

    LoadConnection(boost::asio::io_context& io, boost::asio::ip::tcp::endpoint server,
                   const SignedRequests& requests, std::string udid, std::string token,
                   std::uint64_t firstNonce, Clock::time_point deadline, ConnectionFigures& figures);

    void Start();

private:
    void Connect();
    void Send();
    void OnAnswer(boost::beast::error_code error);
    void Fault();

    boost::asio::io_context& io_;
    const boost::asio::ip::tcp::endpoint server_;
    const SignedRequests& requests_;
    const std::string udid_;
    const std::string token_;
    std::uint64_t nonce_;
    const Clock::time_point deadline_;
    ConnectionFigures& figures_;
    std::optional<boost::beast::tcp_stream> stream_;
    boost::beast::flat_buffer buffer_;
    std::string request_;
    std::optional<boost::beast::http::response<boost::beast::http::string_body>> answer_;
    Clock::time_point sentAt_;
};

// True for an HTTP 200 answer whose envelope has code 0.
bool IsSuccess(const boost::beast::http::response<boost::beast::http::string_body>& answer);

}  // namespace bench
