#pragma once

#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "gameserver/http/ConnectionTable.h"
#include "gameserver/http/ListenerOptions.h"
#include "gameserver/http/WireMessages.h"
#include "gameserver/http/WorkerPool.h"

namespace gameserver {

// What every connection of one front shares; it outlives them all.
struct ConnectionContext {
    const ListenerOptions& options;
    const WireHandlers& handlers;
    ConnectionTable& table;
    WorkerPool& workers;
};

// One accepted connection, plain or TLS: reads each request under the head,
// body and idle timers and the size limits, hands it to a worker, and writes
// the answer from its own strand. Handlers never run on an I/O thread, and
// nothing here waits but on a timer.
template <class Stream>
class Connection : public TrackedConnection, public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(Stream stream, const ConnectionContext& context, std::string peerAddress);
    ~Connection() override;

    // Starts reading; the table has admitted the connection.
    void Start();
    void Close() override;

private:
    static constexpr bool kTls = !std::is_same_v<Stream, boost::beast::tcp_stream>;
    // What happens once an answer is written: wait for the next request,
    // close, read what is left for a while and close, or close at once
    // (only the head was sent).
    enum class AfterAnswer { KeepAlive, Close, Linger, Drop };

    boost::beast::tcp_stream& Lowest() { return boost::beast::get_lowest_layer(stream_); }

    void OnHandshake(boost::beast::error_code error);
    void AwaitNextRequest();
    void OnFirstBytes(boost::beast::error_code error, std::size_t bytes);
    void ReadHead();
    void OnHead(boost::beast::error_code error);
    void SendContinue();
    void ReadBody();
    void OnBody(boost::beast::error_code error);
    // A read of the request failed: what broke the rules is refused, a peer
    // that went or was too slow is dropped.
    void OnReadFault(boost::beast::error_code error);
    void Dispatch();
    void RunOnWorker(std::function<WireAnswer()> job);
    void Respond(WireAnswer answer);
    void Refuse(WireRefusal refusal);
    void Write(WireAnswer answer, AfterAnswer after);
    void OnWritten(boost::beast::error_code error, AfterAnswer after);
    void FinishGracefully();
    void Linger();
    void DrainSome();
    void End();

    Stream stream_;
    const ConnectionContext& context_;
    const std::string peerAddress_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    std::optional<boost::beast::http::response<boost::beast::http::string_body>> response_;
    std::optional<boost::beast::http::response_serializer<boost::beast::http::string_body>> serializer_;
    boost::asio::steady_timer delayTimer_;
    unsigned version_ = 11;
    bool keepAlive_ = false;
    bool headOnly_ = false;
    bool ended_ = false;
    std::atomic<bool> closing_{false};
};

using PlainConnection = Connection<boost::beast::tcp_stream>;
using TlsConnection = Connection<boost::beast::ssl_stream<boost::beast::tcp_stream>>;

extern template class Connection<boost::beast::tcp_stream>;
extern template class Connection<boost::beast::ssl_stream<boost::beast::tcp_stream>>;

}  // namespace gameserver
