/*
 * Drives one HTTP connection as a chain of asynchronous steps: handshake if TLS, head, body,
 * handler on a worker, answer, then the next request or the close. Each pending step holds a
 * shared pointer to the connection, so the object lives as long as something is still to complete.
 * Connection state belongs to the stream's executor; Close and the worker job come from other
 * threads, so they touch little more than the atomic closing_ and post the rest back. Failures and
 * finished closes end in End, which acts once. Before each wait on the peer a deadline has been
 * set on the lowest layer.
 */
#include "gameserver/http/Connection.h"

#include <algorithm>
#include <exception>

#include "gameserver/Log.h"

namespace gameserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;

// How much is read at once while waiting for a request or throwing input away.
constexpr std::size_t kReadChunk = 4096;

// A request that breaks the HTTP rules (as opposed to a peer that went away
// or was too slow, which gets no answer).
bool IsUnreadableRequest(const beast::error_code& error) {
    // Any HTTP error code would do here: it only serves to get at Beast's HTTP error category,
    // which is bound once.
    static const auto& httpErrors = http::make_error_code(http::error::bad_method).category();
    // Timeouts and socket errors carry other categories and fail the first test. The two
    // exceptions are HTTP codes too, but mean that the peer closed between requests or in the
    // middle of one.
    return error.category() == httpErrors && error != http::error::end_of_stream &&
           error != http::error::partial_message;
}

bool StartsWithNoCase(beast::string_view text, beast::string_view prefix) {
    // Comparing only the start lets parameters follow, so "application/x-www-form-urlencoded;
    // charset=utf-8" still counts as a form.
    return text.size() >= prefix.size() && beast::iequals(text.substr(0, prefix.size()), prefix);
}

// A form gets the smaller of the two limits, so a form limit above the general one has no effect:
// with 1000 and 4000 bytes, a form may have 1000. A missing content type reads as empty text and
// gets the general limit.
std::size_t BodyLimitOf(const http::request_header<>& head, const ListenerOptions& options) {
    if (StartsWithNoCase(head[http::field::content_type], "application/x-www-form-urlencoded"))
        return std::min(options.maxBodyBytes, options.maxFormBodyBytes);
    return options.maxBodyBytes;
}

bool ExpectsContinue(const http::request_header<>& head) {
    return beast::iequals(head[http::field::expect], "100-continue");
}

// The handler's answer, or the fault envelope when it throws.
WireAnswer Guarded(const std::function<WireAnswer()>& job, const WireHandlers& handlers) {
    // Runs on a worker thread. The refusal made here travels back like any other answer, through
    // Respond, so a handler that throws does not by itself cost the peer its connection.
    try {
        return job();
    } catch (...) {
        Log::Error("unexpected fault while answering a request");
        return handlers.refuse(WireRefusal::HandlerFault);
    }
}

}  // namespace

// The delay timer takes its executor from stream_, not from the moved-from parameter, so stream_
// must stay declared before delayTimer_.
template <class Stream>
Connection<Stream>::Connection(Stream stream, const ConnectionContext& context, std::string peerAddress)
    : stream_(std::move(stream)),
      context_(context),
      peerAddress_(std::move(peerAddress)),
      delayTimer_(stream_.get_executor()) {}

// Covers connections that go without End, such as one whose pending steps are destroyed with their
// I/O context. The table is keyed by address, so an entry must not outlast its object; after End
// this finds nothing and does nothing.
template <class Stream>
Connection<Stream>::~Connection() {
    context_.table.Remove(this);
}

template <class Stream>
void Connection<Stream>::Start() {
    asio::dispatch(stream_.get_executor(), [self = this->shared_from_this()] {
        // The head timer runs from the connection's start, handshake included.
        self->Lowest().expires_after(self->context_.options.limits.headTimeout);
        if constexpr (kTls) {
            self->stream_.async_handshake(asio::ssl::stream_base::server,
                                          [self](beast::error_code error) { self->OnHandshake(error); });
        } else {
            self->ReadHead();
        }
    });
}

// The flag takes effect at once: a job not yet started is skipped and a finished write starts no
// new read. End itself must wait its turn on the stream's executor, because it touches state that
// has no lock.
template <class Stream>
void Connection<Stream>::Close() {
    closing_ = true;
    asio::post(stream_.get_executor(), [self = this->shared_from_this()] { self->End(); });
}

template <class Stream>
void Connection<Stream>::OnHandshake(beast::error_code error) {
    if (error)
        return End();
    ReadHead();
}

template <class Stream>
void Connection<Stream>::AwaitNextRequest() {
    response_.reset();
    serializer_.reset();
    const ConnectionLimits& limits = context_.options.limits;
    // The last read may have taken in bytes beyond its own request. Waiting on the socket then
    // could last until the idle timeout, although the request is already here.
    if (buffer_.size() > 0) {  // the peer sent the next request already
        Lowest().expires_after(limits.headTimeout);
        return ReadHead();
    }
    // A plain read, not a head read, so that the first bytes to arrive swap the idle deadline for
    // the head deadline.
    Lowest().expires_after(limits.idleTimeout);
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = this->shared_from_this()](beast::error_code error, std::size_t bytes) {
                                self->OnFirstBytes(error, bytes);
                            });
}

template <class Stream>
void Connection<Stream>::OnFirstBytes(beast::error_code error, std::size_t bytes) {
    if (error)
        return End();
    // Bytes read into the prepared space count only once committed; the parser then takes them
    // from the buffer before it reads more.
    buffer_.commit(bytes);
    Lowest().expires_after(context_.options.limits.headTimeout);
    ReadHead();
}

// Sets no deadline itself: the steps that lead here have set the head timeout, and it spans all
// reads of the head, so a peer that sends byte by byte gains no time.
template <class Stream>
void Connection<Stream>::ReadHead() {
    // A parser serves one message only, so each request gets a fresh one.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(context_.options.limits.maxHeadBytes));
    // The general limit stands in until the head is read; the tighter one for forms needs the
    // content type, so OnHead sets it.
    parser_->body_limit(context_.options.maxBodyBytes);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                                self->OnHead(error);
                            });
}

template <class Stream>
void Connection<Stream>::OnHead(beast::error_code error) {
    if (error)
        return OnReadFault(error);
    const auto& head = parser_->get();
    // Kept in members because the parser is gone by the time the answer is written.
    version_ = head.version();
    keepAlive_ = head.keep_alive();
    headOnly_ = head.method() == http::verb::head;
    const std::size_t limit = BodyLimitOf(head, context_.options);
    // A declared length is refused before any more of the body is read. A chunked body declares
    // none, so the parser's own limit stops it during the read, and OnReadFault gives the same
    // refusal.
    if (auto length = parser_->content_length(); length && *length > limit)
        return Refuse(WireRefusal::BodyTooLarge);
    parser_->body_limit(limit);
    // A request without a body is complete with its head. Asking for "100-continue" comes after
    // the length check, so a peer is not invited to send a body that would be refused.
    if (parser_->is_done())
        return Dispatch();
    if (ExpectsContinue(head))
        return SendContinue();
    ReadBody();
}

template <class Stream>
void Connection<Stream>::SendContinue() {
    // The write only refers to the message, so the callback shares its ownership until the write
    // is over.
    auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, version_);
    Lowest().expires_after(context_.options.limits.writeTimeout);
    http::async_write(stream_, *interim,
                      [self = this->shared_from_this(), interim](beast::error_code error, std::size_t) {
                          if (error)
                              return self->End();
                          self->ReadBody();
                      });
}

// One deadline covers the whole body. The same parser carries on from the head, using what buffer_
// already holds first.
template <class Stream>
void Connection<Stream>::ReadBody() {
    Lowest().expires_after(context_.options.limits.bodyTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                         self->OnBody(error);
                     });
}

template <class Stream>
void Connection<Stream>::OnBody(beast::error_code error) {
    if (error)
        return OnReadFault(error);
    Dispatch();
}

template <class Stream>
void Connection<Stream>::OnReadFault(beast::error_code error) {
    // Must come before the next test: the body limit is an HTTP error as well and would otherwise
    // be answered as malformed.
    if (error == http::error::body_limit)
        return Refuse(WireRefusal::BodyTooLarge);
    if (IsUnreadableRequest(error))
        return Refuse(WireRefusal::Malformed);
    // The peer went, or was too slow: there is no one to answer.
    End();
}

// Marking the connection busy first keeps the table from choosing it to make room while its
// handler works. RunOnWorker brings the answer back to Respond.
template <class Stream>
void Connection<Stream>::Dispatch() {
    context_.table.MarkBusy(this);
    // No timer runs while the handler works: the peer is waiting for us.
    Lowest().expires_never();
    auto message = parser_->release();
    parser_.reset();
    // The strings are copied because the header views point into a message that ends with this
    // method; the body is moved, as it may be large.
    WireRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    request.authorization = std::string(message[http::field::authorization]);
    request.contentType = std::string(message[http::field::content_type]);
    request.body = std::move(message.body());
    request.peerAddress = peerAddress_;
    const WireHandlers& handlers = context_.handlers;
    RunOnWorker([&handlers, request = std::move(request)] { return handlers.answer(request); });
}

// A job still queued when the connection closes is dropped. One already running finishes, and
// Respond discards its answer if the connection has ended by then.
template <class Stream>
void Connection<Stream>::RunOnWorker(std::function<WireAnswer()> job) {
    context_.workers.Post([self = this->shared_from_this(), job = std::move(job)] {
        if (self->closing_)
            return;
        WireAnswer answer = Guarded(job, self->context_.handlers);
        asio::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
            self->Respond(std::move(answer));
        });
    });
}

template <class Stream>
void Connection<Stream>::Respond(WireAnswer answer) {
    if (ended_)
        return;
    // The pause holds no worker: the timer runs on the connection's executor and the second job is
    // posted only when it fires. Its answer comes through here again, so it may ask for another
    // pause. The connection stays busy in the table meanwhile.
    if (answer.afterDelay) {
        delayTimer_.expires_after(answer.delay);
        delayTimer_.async_wait(
            [self = this->shared_from_this(), then = std::move(answer.afterDelay)](beast::error_code error) {
                if (error || self->ended_)
                    return self->End();
                self->RunOnWorker(then);
            });
        return;
    }
    // From here the connection waits on its peer again (to read the answer,
    // then to send the next request), so it may make room at the limit.
    context_.table.MarkWaiting(this);
    // Dropping wins over keep-alive: once a head is sent without its body, the peer could not tell
    // where a next answer begins.
    AfterAnswer after = answer.dropBeforeBody ? AfterAnswer::Drop
                        : keepAlive_          ? AfterAnswer::KeepAlive
                                              : AfterAnswer::Close;
    Write(std::move(answer), after);
}

template <class Stream>
void Connection<Stream>::Refuse(WireRefusal refusal) {
    // Part of the request may still be on its way: after the answer it is
    // read and thrown away for a while before the connection closes.
    Write(context_.handlers.refuse(refusal), AfterAnswer::Linger);
}

// The answer and the serializer are members because the asynchronous write refers to them until
// OnWritten.
template <class Stream>
void Connection<Stream>::Write(WireAnswer answer, AfterAnswer after) {
    response_.emplace();
    response_->version(version_);
    response_->result(static_cast<unsigned>(answer.status));
    response_->set(http::field::content_type, answer.contentType);
    response_->body() = std::move(answer.body);
    response_->keep_alive(after == AfterAnswer::KeepAlive);
    // Must follow the body, as it derives Content-Length from it: a body of "hello" gives 5. The
    // length stays in the head even where the branch below sends no body, which is right for HEAD
    // and, for Drop, leaves the peer with an announced body that never comes.
    response_->prepare_payload();
    Lowest().expires_after(context_.options.limits.writeTimeout);
    if (after == AfterAnswer::Drop || headOnly_) {
        serializer_.emplace(*response_);
        http::async_write_header(stream_, *serializer_,
                                 [self = this->shared_from_this(), after](beast::error_code error, std::size_t) {
                                     self->OnWritten(error, after);
                                 });
        return;
    }
    http::async_write(stream_, *response_,
                      [self = this->shared_from_this(), after](beast::error_code error, std::size_t) {
                          self->OnWritten(error, after);
                      });
}

template <class Stream>
void Connection<Stream>::OnWritten(beast::error_code error, AfterAnswer after) {
    // A Close that came during the write must not be followed by a wait for the next request.
    if (error || closing_)
        return End();
    switch (after) {
        case AfterAnswer::KeepAlive:
            return AwaitNextRequest();
        case AfterAnswer::Close:
            return FinishGracefully();
        case AfterAnswer::Linger:
            return Linger();
        case AfterAnswer::Drop:
            return End();
    }
}

// TLS needs an exchange of closing messages, which the linger timeout bounds. Plain TCP only ends
// its sending side, and an error there does not matter because End closes the socket next.
template <class Stream>
void Connection<Stream>::FinishGracefully() {
    if constexpr (kTls) {
        Lowest().expires_after(context_.options.limits.lingerTimeout);
        stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) { self->End(); });
    } else {
        beast::error_code ignored;
        Lowest().socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        End();
    }
}

// Closing a socket with unread input can make TCP reset the connection, and the peer may then lose
// the answer. The deadline is set once and not renewed by DrainSome, so a peer that keeps sending
// is still cut off.
template <class Stream>
void Connection<Stream>::Linger() {
    if constexpr (!kTls) {
        beast::error_code ignored;
        Lowest().socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    }
    Lowest().expires_after(context_.options.limits.lingerTimeout);
    buffer_.clear();
    DrainSome();
}

// Nothing is committed, so each round overwrites the same space and the buffer does not grow. The
// loop ends with a read error: the peer closed, the deadline passed or the socket was closed.
template <class Stream>
void Connection<Stream>::DrainSome() {
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                                if (error)
                                    return self->End();
                                self->DrainSome();
                            });
}

// May be reached several times for one connection: closing the socket fails the operations still
// pending, and their callbacks call End again. Setting the flag first makes those calls harmless,
// and Respond checks it too.
template <class Stream>
void Connection<Stream>::End() {
    if (ended_)
        return;
    ended_ = true;
    context_.table.Remove(this);
    delayTimer_.cancel();
    Lowest().close();
}

// The member definitions are in this source and the header declares these instances extern, so
// another stream type would need its own line here.
template class Connection<beast::tcp_stream>;
template class Connection<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace gameserver
