#include "gameserver/http/Listener.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "base/JsonDump.h"
#include "base/Utf8.h"
#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/http/Envelope.h"
#include "gameserver/http/StaticPages.h"

namespace gameserver {
namespace {

using Request = httplib::Request;
using Response = httplib::Response;

// The part of the path the route's pattern captured.
std::string Captured(const Request& req) {
    return req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
}

void SendEnvelope(Response& res, const std::string& body) {
    res.status = 200;
    res.set_content(body, "application/json");
}

// What the injected faults do to one request, summed over the rules that hit it.
struct FaultEffect {
    int delayMs = 0;
    bool fail500 = false;
    bool nonJson = false;
    bool truncated = false;
    bool drop = false;
};

FaultEffect DrawFaults(FaultInjector& faults, const std::string& path) {
    FaultEffect effect;
    for (const auto& hit : faults.Draw(path)) {
        effect.delayMs += hit.delayMs;
        effect.fail500 = effect.fail500 || hit.kind == FaultKind::Http500;
        effect.nonJson = effect.nonJson || hit.kind == FaultKind::NonJson;
        effect.truncated = effect.truncated || hit.kind == FaultKind::Truncated;
        effect.drop = effect.drop || hit.kind == FaultKind::Drop;
    }
    return effect;
}

void ServeApi(const ListenerTargets& targets, const Request& req, Response& res) {
    std::string path = Captured(req);
    FaultEffect fault = DrawFaults(targets.faults, path);
    if (fault.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
    if (fault.fail500) {
        res.status = 500;
        res.set_content("internal server error (injected)", "text/plain");
        return;
    }
    ApiRequest request{req.method, path, req.target, req.body, req.get_header_value("authorization")};
    ApiAnswer answer = targets.api(request);
    res.status = 200;
    if (fault.drop) {
        // The request has been handled; its answer is lost on the way.
        res.set_content_provider(answer.body.size(), "application/json",
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    } else if (fault.nonJson) {
        res.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
    } else if (fault.truncated) {
        res.set_content(answer.body.substr(0, answer.body.size() / 2), "application/json");
    } else {
        res.set_content(answer.body, "application/json");
    }
}

void ServeGeneral(const ListenerTargets& targets, const Request& req, Response& res) {
    GeneralRequest request{req.method, Captured(req), req.get_header_value("Content-Type"), req.body};
    SendEnvelope(res, targets.general(request).body);
}

// The admin input: the JSON body of a POST, else the query parameters as
// texts. Nothing (discarded) when the body is not JSON or a query text is not
// UTF-8.
nlohmann::json AdminInput(const Request& req) {
    if (req.method == "POST" && !req.body.empty())
        return nlohmann::json::parse(req.body, nullptr, false);
    nlohmann::json input = nlohmann::json::object();
    for (const auto& [name, value] : req.params) {
        if (!base::IsValidUtf8(name) || !base::IsValidUtf8(value))
            return nlohmann::json(nlohmann::json::value_t::discarded);
        input[name] = value;
    }
    return input;
}

void ServeAdmin(const ListenerTargets& targets, const Request& req, Response& res) {
    if (!AdminHandlers::IsLoopbackPeer(req.remote_addr)) {
        Log::Warning("admin request from a non-loopback peer refused");
        res.status = 403;
        res.set_content(R"({"code":1004,"message":"the admin endpoint serves loopback peers only"})",
                        "application/json");
        return;
    }
    nlohmann::json input = AdminInput(req);
    AdminHandlers::AdminContext context = targets.admin;
    auto answer = input.is_discarded()
                      ? AdminHandlers::AdminAnswer{ErrorCode::kBadParameter,
                                                   "the body is not JSON or a query text is not UTF-8",
                                                   nlohmann::json::object()}
                      : AdminHandlers::Handle(context, Captured(req), input);
    nlohmann::json body = {{"code", answer.code},
                           {"message", answer.message},
                           {"data", answer.data},
                           {"time", targets.clock.Now()}};
    SendEnvelope(res, base::DumpJson(body));
}

void ServeOther(const ListenerTargets& targets, const Request& req, Response& res) {
    if (req.method == "GET") {
        if (auto page = StaticPages::Find(req.path)) {
            res.status = 200;
            res.set_content(page->body, page->contentType.c_str());
            return;
        }
    }
    SendEnvelope(res, Envelope::Failure(ErrorCode::kUnknownPath, "unknown path", targets.clock.Now()));
}

std::unique_ptr<httplib::Server> MakeServer(const ListenerOptions& options, bool& https) {
    https = false;
    if (options.certFile.empty() && options.keyFile.empty())
        return std::make_unique<httplib::Server>();
    if (options.certFile.empty() || options.keyFile.empty())
        throw std::runtime_error("HTTPS needs both a certificate and a key");
    auto secure = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    if (!secure->is_valid())
        throw std::runtime_error("the certificate or key cannot be used");
    https = true;
    return secure;
}

}  // namespace

Listener::Listener(ListenerOptions options, ListenerTargets targets)
    : options_(std::move(options)), targets_(std::move(targets)) {}

Listener::~Listener() {
    Stop();
}

bool Listener::IsRunning() const {
    return http_ && http_->is_running();
}

void Listener::Configure() {
    http_ = MakeServer(options_, https_);
    if (options_.threads > 0) {
        int threads = options_.threads;
        http_->new_task_queue = [threads] {
            return new httplib::ThreadPool(static_cast<std::size_t>(threads));
        };
    }
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_keep_alive_max_count(100000);
    // An idle connection holds a worker and delays Stop() by this long; reconnecting on loopback is cheap.
    http_->set_keep_alive_timeout(1);
    // Small answers must not wait for the peer's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_read_timeout(15, 0);
    http_->set_write_timeout(15, 0);

    const ListenerTargets* targets = &targets_;
    auto api = [targets](const Request& req, Response& res) { ServeApi(*targets, req, res); };
    auto general = [targets](const Request& req, Response& res) { ServeGeneral(*targets, req, res); };
    auto admin = [targets](const Request& req, Response& res) { ServeAdmin(*targets, req, res); };
    auto other = [targets](const Request& req, Response& res) { ServeOther(*targets, req, res); };
    http_->Get(R"(/api/(.+))", api);
    http_->Post(R"(/api/(.+))", api);
    http_->Get(R"(/general/(.+))", general);
    http_->Post(R"(/general/(.+))", general);
    http_->Get(R"(/admin/(.+))", admin);
    http_->Post(R"(/admin/(.+))", admin);
    http_->Get(R"(.*)", other);
    http_->Post(R"(.*)", other);
    http_->Put(R"(.*)", other);
    http_->Delete(R"(.*)", other);
    http_->Patch(R"(.*)", other);
    httplib::Server::HandlerWithResponse onError = [targets](const Request&, Response& res) {
        // An answer that already has a body (an injected HTTP 500) stays as it is.
        if (!res.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        // httplib's own refusals (body too large, unreadable request) also
        // become envelopes.
        std::string message = res.status == 413 ? "request body too large" : "malformed request";
        SendEnvelope(res, Envelope::Failure(ErrorCode::kBadParameter, message, targets->clock.Now()));
        return httplib::Server::HandlerResponse::Handled;
    };
    http_->set_error_handler(onError);
    http_->set_exception_handler([targets](const Request&, Response& res, std::exception_ptr) {
        Log::Error("unexpected fault while answering a request");
        SendEnvelope(res,
                     Envelope::Failure(ErrorCode::kInternal, "internal server error", targets->clock.Now()));
    });
}

int Listener::Start() {
    if (IsRunning())
        return port_;
    Configure();
    int port = options_.port == 0 ? http_->bind_to_any_port(options_.host)
                                  : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port <= 0) {
        http_.reset();
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    }
    port_ = port;
    httplib::Server* http = http_.get();
    thread_ = std::thread([http] { http->listen_after_bind(); });
    for (int i = 0; i < 500 && !http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return port;
}

void Listener::Stop() {
    if (!http_)
        return;
    http_->stop();
    if (thread_.joinable())
        thread_.join();
    http_.reset();
}

}  // namespace gameserver
