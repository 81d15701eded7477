/*
 * Runs a closed loop on one connection: connect, send, read the answer, record it, send again, so
 * at most one request is in flight. Failed connects, writes and reads meet in one place that
 * counts an error and reconnects. Handlers keep the object alive through shared pointers, and it
 * goes away once the deadline stops new work. The figures are written without a lock, so their
 * owner should read them only after the event queue has finished.
 */
#include "bench/load/LoadConnection.h"

#include <boost/asio/write.hpp>

namespace bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;

// How long one request may take before it counts as lost.
constexpr std::chrono::seconds kAnswerTimeout{10};

// Tests the start of the body without parsing it; the comma after the 0 makes sure the number ends
// there.
bool IsSuccess(const http::response<http::string_body>& answer) {
    // Envelope keys are written in order, so the code comes first.
    return answer.result() == http::status::ok && answer.body().rfind(R"({"code":0,)", 0) == 0;
}

LoadConnection::LoadConnection(asio::io_context& io, asio::ip::tcp::endpoint server,
                               const SignedRequests& requests, std::string udid, std::string token,
                               std::uint64_t firstNonce, Clock::time_point deadline,
                               ConnectionFigures& figures)
    : io_(io),
      server_(server),
      requests_(requests),
      udid_(std::move(udid)),
      token_(std::move(token)),
      nonce_(firstNonce),
      deadline_(deadline),
      figures_(figures) {}

void LoadConnection::Start() {
    Connect();
}

void LoadConnection::Connect() {
    if (Clock::now() >= deadline_)
        return;
    stream_.emplace(io_);
    // Bytes left from the old connection would otherwise be read as the start of the next answer.
    buffer_.clear();
    stream_->expires_after(kAnswerTimeout);
    stream_->async_connect(server_, [self = shared_from_this()](beast::error_code error) {
        if (error)
            return self->Fault();
        self->stream_->socket().set_option(asio::ip::tcp::no_delay(true), error);
        self->Send();
    });
}

void LoadConnection::Send() {
    // Kept in a member because the asynchronous write only refers to the text and doesn't copy it.
    // The nonce moves on even if this request fails.
    request_ = requests_.Make(udid_, token_, nonce_++);
    answer_.emplace();
    sentAt_ = Clock::now();
    // One limit covers the write and the read together.
    stream_->expires_after(kAnswerTimeout);
    asio::async_write(
        *stream_, asio::buffer(request_), [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error)
                return self->Fault();
            http::async_read(*self->stream_, self->buffer_, *self->answer_,
                             [self](beast::error_code readError, std::size_t) { self->OnAnswer(readError); });
        });
}

void LoadConnection::OnAnswer(beast::error_code error) {
    if (error)
        return Fault();
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sentAt_);
    // Failed answers are timed as well. Ten seconds are 10,000,000 microseconds, well within 32
    // bits.
    figures_.latenciesUs.push_back(static_cast<std::uint32_t>(took.count()));
    if (IsSuccess(*answer_)) {
        ++figures_.succeeded;
    } else {
        ++figures_.errors;
    }
    if (Clock::now() >= deadline_)
        return;
    // The server may end a connection after a complete answer; that leads to a reconnect but
    // counts as no error.
    if (!answer_->keep_alive())
        return Connect();
    Send();
}

void LoadConnection::Fault() {
    // A connection the server closed at the deadline is no error.
    if (Clock::now() >= deadline_)
        return;
    ++figures_.errors;
    Connect();
}

}  // namespace bench
