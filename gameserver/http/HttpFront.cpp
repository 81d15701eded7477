/*
 * Listens on one address, accepts connections and spreads them over the I/O threads, where
 * Connection serves them. HttpFront holds the settings and creates an Impl for as long as it
 * serves. Inside, one accept is pending at a time: OnAccept admits the new socket to the table,
 * starts it and asks for the next. Connections keep references into the Impl, so stopping closes
 * them and joins the workers and I/O threads before the Impl is destroyed.
 */
#include "gameserver/http/HttpFront.h"

#include <atomic>
#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gameserver/Log.h"
#include "gameserver/http/Connection.h"
#include "gameserver/http/ConnectionTable.h"
#include "gameserver/http/ProcessLimits.h"
#include "gameserver/http/WorkerPool.h"

namespace gameserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

// How long accepting rests after a fault such as running out of files, so
// that it does not spin while connections close.
constexpr std::chrono::milliseconds kAcceptPause{100};

// No files at all means plain HTTP; one without the other is a setup error and throws, so the
// front does not fall back to plain HTTP by mistake.
std::optional<asio::ssl::context> MakeTlsContext(const ListenerOptions& options) {
    if (options.certFile.empty() && options.keyFile.empty())
        return std::nullopt;
    if (options.certFile.empty() || options.keyFile.empty())
        throw std::runtime_error("HTTPS needs both a certificate and a key");
    std::optional<asio::ssl::context> tls(std::in_place, asio::ssl::context::tls_server);
    // What stays allowed is TLS 1.2 and newer.
    tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                     asio::ssl::context::no_tlsv1_1);
    beast::error_code error;
    tls->use_certificate_chain_file(options.certFile, error);
    if (!error)
        tls->use_private_key_file(options.keyFile, asio::ssl::context::pem, error);
    if (error)
        throw std::runtime_error("the certificate or key cannot be used");
    return tls;
}

// One I/O context per I/O thread: threads that shared one context would
// take turns at its single event queue.
struct IoThread {
    // The hint of 1 tells Asio that a single thread runs this context.
    asio::io_context io{1};
    // Without this guard run() would return as soon as the context had nothing pending, and a
    // thread with no connections yet would end. Stop releases it.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
    std::thread thread;
};

// At least one is made even for a count of 0, because the acceptor uses the first context and
// NextIo divides by the number of them. They are held by pointer since a context cannot be moved.
std::vector<std::unique_ptr<IoThread>> MakeIoThreads(int count) {
    std::vector<std::unique_ptr<IoThread>> threads;
    for (int i = 0; i < std::max(count, 1); ++i)
        threads.push_back(std::make_unique<IoThread>());
    return threads;
}

}  // namespace

// What lives while the front serves: the I/O contexts and their threads, the
// acceptor, the worker pool and the open connections.
class HttpFront::Impl {
public:
    // context_ keeps references to the table and pool beside it, so an Impl must stay where it was
    // built. The pause timer shares the acceptor's strand, so their callbacks do not run at the
    // same time.
    Impl(const ListenerOptions& options, const WireHandlers& handlers)
        : options_(options),
          table_(options.limits.maxConnections),
          workers_(static_cast<std::size_t>(options.threads)),
          context_{options_, handlers, table_, workers_},
          tls_(MakeTlsContext(options)),
          io_(MakeIoThreads(options.ioThreads)),
          acceptor_(asio::make_strand(io_.front()->io)),
          acceptPause_(acceptor_.get_executor()) {}

    int Bind();
    void Run();
    void Stop();
    bool IsHttps() const { return tls_.has_value(); }
    std::size_t OpenConnections() const { return table_.Size(); }

private:
    void Accept();
    void OnAccept(beast::error_code error, tcp::socket socket);
    void Admit(tcp::socket socket);
    template <class Made>
    void AdmitConnection(const std::shared_ptr<Made>& connection);
    static void RunIo(asio::io_context& io);
    asio::io_context& NextIo();

    // Declared in the order they must outlive each other: connections refer
    // to the table, the pool and the TLS context and may last until their
    // I/O context goes.
    const ListenerOptions& options_;
    ConnectionTable table_;
    WorkerPool workers_;
    ConnectionContext context_;
    std::optional<asio::ssl::context> tls_;
    std::vector<std::unique_ptr<IoThread>> io_;
    tcp::acceptor acceptor_;
    asio::steady_timer acceptPause_;
    std::size_t nextIo_ = 0;  // where the next connection goes; touched by the acceptor alone
    std::atomic<bool> stopping_{false};
};

// Runs before any I/O thread exists, so a failure reaches the caller of Start as an exception.
// After opening, each step runs only if the one before succeeded, and only the first resolved
// address is used.
int HttpFront::Impl::Bind() {
    const std::string where = options_.host + ":" + std::to_string(options_.port);
    beast::error_code error;
    tcp::resolver resolver(io_.front()->io);
    auto found = resolver.resolve(options_.host, std::to_string(options_.port),
                                  tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error || found.empty())
        throw std::runtime_error("cannot listen on " + where);
    tcp::endpoint endpoint = *found.begin();
    acceptor_.open(endpoint.protocol(), error);
    if (!error)
        acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        acceptor_.bind(endpoint, error);
    if (!error)
        acceptor_.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        throw std::runtime_error("cannot listen on " + where);
    // Read back from the socket because port 0 lets the system choose one.
    return acceptor_.local_endpoint().port();
}

// The first accept is queued before the threads start, so nextIo_ is not touched by two threads at
// once.
void HttpFront::Impl::Run() {
    Accept();
    for (auto& io : io_)
        io->thread = std::thread([context = &io->io] { RunIo(*context); });
}

// Takes the contexts in turn: with three threads the order is 0, 1, 2, 0.
asio::io_context& HttpFront::Impl::NextIo() {
    asio::io_context& next = io_[nextIo_]->io;
    nextIo_ = (nextIo_ + 1) % io_.size();
    return next;
}

// An exception from a callback leaves run(), which may simply be called again to go on with the
// remaining work. A normal return means that no work is left, and the thread ends.
void HttpFront::Impl::RunIo(asio::io_context& io) {
    for (;;) {
        try {
            io.run();
            return;
        } catch (const std::exception& e) {
            Log::Error(std::string("fault on an I/O thread: ") + e.what());
        }
    }
}

// Each socket gets its own strand on the chosen context. The connection built on it inherits that
// strand, so its callbacks run one at a time.
void HttpFront::Impl::Accept() {
    acceptor_.async_accept(asio::make_strand(NextIo()), [this](beast::error_code error, tcp::socket socket) {
        OnAccept(error, std::move(socket));
    });
}

void HttpFront::Impl::OnAccept(beast::error_code error, tcp::socket socket) {
    // Returning without a new accept is what ends the accept loop on Stop.
    if (stopping_ || error == asio::error::operation_aborted)
        return;
    if (error) {
        Log::Warning("cannot accept a connection: " + error.message());
        acceptPause_.expires_after(kAcceptPause);
        acceptPause_.async_wait([this](beast::error_code waited) {
            if (!waited && !stopping_)
                Accept();
        });
        return;
    }
    Admit(std::move(socket));
    Accept();
}

void HttpFront::Impl::Admit(tcp::socket socket) {
    beast::error_code error;
    // Small answers must not wait for the peer's delayed acknowledgement.
    socket.set_option(tcp::no_delay(true), error);
    tcp::endpoint peer = socket.remote_endpoint(error);
    if (error)
        return;  // the peer is gone already
    // The address is turned into text now, while it is at hand, because the socket is moved into
    // the stream below.
    std::string address = peer.address().to_string();
    if (tls_) {
        beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *tls_);
        AdmitConnection(std::make_shared<TlsConnection>(std::move(stream), context_, std::move(address)));
    } else {
        AdmitConnection(
            std::make_shared<PlainConnection>(beast::tcp_stream(std::move(socket)), context_, std::move(address)));
    }
}

template <class Made>
void HttpFront::Impl::AdmitConnection(const std::shared_ptr<Made>& connection) {
    // Admission must come before Start: the table ignores busy and waiting marks for connections
    // it does not know. A connection that made room is closed here, after the table's lock has
    // been released.
    ConnectionTable::Admission admission = table_.Admit(connection);
    if (admission.evicted)
        admission.evicted->Close();
    if (!admission.admitted) {
        Log::Warning("connection refused: every open connection is busy");
        return;  // closes as it goes
    }
    connection->Start();
}

// Blocks until running handlers and the I/O threads have finished, so it must not be called from
// an I/O thread, which would wait for itself.
void HttpFront::Impl::Stop() {
    stopping_ = true;
    // The acceptor may be in use on its strand at this moment and allows no use from two threads
    // at once, so it is closed there.
    asio::post(acceptor_.get_executor(), [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
        acceptPause_.cancel();
    });
    // The table refuses admissions from here on, so a socket accepted just before the acceptor
    // closes is not served.
    for (const auto& connection : table_.CloseAll())
        connection->Close();
    // Each run() can now return once its context has no work left.
    for (auto& io : io_)
        io->keepRunning.reset();
    // Handlers still running finish first; what they answer finds its
    // connection closed.
    workers_.Join();
    for (auto& io : io_) {
        if (io->thread.joinable())
            io->thread.join();
    }
}

HttpFront::HttpFront(ListenerOptions options, WireHandlers handlers)
    : options_(std::move(options)), handlers_(std::move(handlers)) {}

HttpFront::~HttpFront() {
    Stop();
}

// A second call while serving changes nothing and returns the same port.
int HttpFront::Start() {
    if (impl_)
        return port_;
    ProcessLimits::OpenFiles files = ProcessLimits::RaiseOpenFiles();
    Log::Info("open-file limit " + std::to_string(files.soft) + " (hard " + std::to_string(files.hard) + ")");
    // The file limit is raised first because the defaults are worked out from the limit then in
    // force. The settings must be final before the Impl is built, as it only refers to them.
    options_ = options_.WithDefaults(ProcessLimits::UsableCores(), files.soft);
    auto impl = std::make_unique<Impl>(options_, handlers_);
    port_ = impl->Bind();
    https_ = impl->IsHttps();
    impl->Run();
    // Stored only once everything runs: if binding throws, impl_ stays empty and the front still
    // counts as not started.
    impl_ = std::move(impl);
    Log::Info("serving with " + std::to_string(options_.ioThreads) + " I/O threads, " +
              std::to_string(options_.threads) + " workers, up to " +
              std::to_string(options_.limits.maxConnections) + " connections");
    return port_;
}

// Does nothing when not serving, so the destructor may call it after an explicit Stop. The threads
// are joined before the reset, as destroying a running std::thread would end the program.
void HttpFront::Stop() {
    if (!impl_)
        return;
    impl_->Stop();
    impl_.reset();
}

std::size_t HttpFront::OpenConnections() const {
    return impl_ ? impl_->OpenConnections() : 0;
}

}  // namespace gameserver
