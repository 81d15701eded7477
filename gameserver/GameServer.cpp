#include "gameserver/GameServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/economy/Economy.h"
#include "gameserver/features/ConfigHandlers.h"
#include "gameserver/features/GeneralBackend.h"
#include "gameserver/features/MessageHandlers.h"
#include "gameserver/features/SupportHandlers.h"
#include "gameserver/features/UpgradeHandlers.h"
#include "gameserver/features/UserHandlers.h"
#include "gameserver/http/AdminHandlers.h"
#include "gameserver/http/Envelope.h"
#include "gameserver/http/ReplayCache.h"
#include "gameserver/http/Server.h"
#include "gameserver/http/StaticPages.h"
#include "gameserver/storage/SqliteStorage.h"

namespace gameserver {

struct GameServer::Impl {
    ServerOptions options;
    ServerSettings settings;
    Economy economy;
    ServerClock clock;
    std::shared_ptr<Storage> storage;
    std::atomic<bool> maintenance{false};
    FaultInjector faults;
    ReplayCache replays;
    Services services;
    Server api;
    GeneralBackend general;
    std::unique_ptr<httplib::Server> http;
    std::thread listener;
    int port = -1;
    bool https = false;

    explicit Impl(ServerOptions given);
    std::string BaseUrl() const;
    void Configure();
    void ServeApi(const httplib::Request& req, httplib::Response& res);
    void ServeGeneral(const httplib::Request& req, httplib::Response& res);
    void ServeAdmin(const httplib::Request& req, httplib::Response& res);
    void ServeOther(const httplib::Request& req, httplib::Response& res);
};

namespace {

std::filesystem::path RequireDataDir(const ServerOptions& options) {
    if (options.dataDir.empty())
        throw std::runtime_error("a data folder is needed");
    return options.dataDir;
}

ServerSettings LoadSettings(const ServerOptions& options) {
    ServerSettings settings = ServerSettings::LoadOrCreate(RequireDataDir(options));
    if (!options.country.empty())
        settings.country = options.country;
    return settings;
}

std::shared_ptr<Storage> OpenStorage(const ServerOptions& options) {
    if (options.storage)
        return options.storage;
    return std::make_shared<SqliteStorage>((options.dataDir / SqliteStorage::DefaultFileName()).string());
}

void SendEnvelope(httplib::Response& res, const std::string& body) {
    res.status = 200;
    res.set_content(body, "application/json");
}

}  // namespace

GameServer::Impl::Impl(ServerOptions given)
    : options(std::move(given)),
      settings(LoadSettings(options)),
      economy(Economy::Load(options.economyFile.empty() ? Economy::DefaultPath() : options.economyFile)),
      clock(options.clock, options.timeOffsetSeconds),
      storage(OpenStorage(options)),
      maintenance(options.maintenance),
      faults(options.seed),
      replays(settings.replayKeepSeconds),
      services{economy, settings, clock, options.seed, [this] { return BaseUrl(); }},
      api(*storage, services, replays, maintenance),
      general(*storage, settings, clock) {
    for (const auto& rule : options.faults)
        faults.Set(rule);
    // A broken configs block must stop the start, not the first login.
    ConfigHandlers::BuildConfig(economy, clock.Now(), "http://127.0.0.1");
    UpgradeHandlers::Register(api.Routes(), services);
    UserHandlers::Register(api.Routes(), services);
    ConfigHandlers::Register(api.Routes(), services);
    MessageHandlers::Register(api.Routes(), services);
    SupportHandlers::Register(api.Routes(), services);
}

std::string GameServer::Impl::BaseUrl() const {
    if (!settings.publicBaseUrl.empty())
        return settings.publicBaseUrl;
    std::string host = options.host == "0.0.0.0" || options.host.empty() ? "127.0.0.1" : options.host;
    if (host.find(':') != std::string::npos)
        host = "[" + host + "]";
    return std::string(https ? "https" : "http") + "://" + host + ":" + std::to_string(port);
}

void GameServer::Impl::ServeApi(const httplib::Request& req, httplib::Response& res) {
    std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
    auto hits = faults.Draw(path);
    int delayMs = 0;
    bool fail500 = false, nonJson = false, truncated = false, drop = false;
    for (const auto& hit : hits) {
        delayMs += hit.delayMs;
        fail500 = fail500 || hit.kind == FaultKind::Http500;
        nonJson = nonJson || hit.kind == FaultKind::NonJson;
        truncated = truncated || hit.kind == FaultKind::Truncated;
        drop = drop || hit.kind == FaultKind::Drop;
    }
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    if (fail500) {
        res.status = 500;
        res.set_content("internal server error (injected)", "text/plain");
        return;
    }
    ApiRequest request{req.method, path, req.target, req.body, req.get_header_value("authorization")};
    ApiAnswer answer = api.Handle(request);
    res.status = 200;
    if (drop) {
        // The request has been handled; its answer is lost on the way.
        res.set_content_provider(answer.body.size(), "application/json",
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    } else if (nonJson) {
        res.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
    } else if (truncated) {
        res.set_content(answer.body.substr(0, answer.body.size() / 2), "application/json");
    } else {
        res.set_content(answer.body, "application/json");
    }
}

void GameServer::Impl::ServeGeneral(const httplib::Request& req, httplib::Response& res) {
    std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
    GeneralRequest request{req.method, path, req.get_header_value("Content-Type"), req.body};
    SendEnvelope(res, general.Handle(request).body);
}

void GameServer::Impl::ServeAdmin(const httplib::Request& req, httplib::Response& res) {
    if (!AdminHandlers::IsLoopbackPeer(req.remote_addr)) {
        Log::Warning("admin request from a non-loopback peer refused");
        res.status = 403;
        res.set_content(R"({"code":1004,"message":"the admin endpoint serves loopback peers only"})",
                        "application/json");
        return;
    }
    nlohmann::json input = nlohmann::json::object();
    if (req.method == "POST" && !req.body.empty()) {
        input = nlohmann::json::parse(req.body, nullptr, false);
    } else {
        for (const auto& [name, value] : req.params)
            input[name] = value;
    }
    AdminHandlers::AdminContext context{*storage, faults, maintenance, clock};
    std::string action = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
    auto answer = input.is_discarded()
                      ? AdminHandlers::AdminAnswer{ErrorCode::kBadParameter, "the body is not JSON",
                                                   nlohmann::json::object()}
                      : AdminHandlers::Handle(context, action, input);
    nlohmann::json body = {
        {"code", answer.code}, {"message", answer.message}, {"data", answer.data}, {"time", clock.Now()}};
    SendEnvelope(res, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void GameServer::Impl::ServeOther(const httplib::Request& req, httplib::Response& res) {
    if (req.method == "GET") {
        if (auto page = StaticPages::Find(req.path)) {
            res.status = 200;
            res.set_content(page->body, page->contentType.c_str());
            return;
        }
    }
    SendEnvelope(res, Envelope::Failure(ErrorCode::kUnknownPath, "unknown path", clock.Now()));
}

void GameServer::Impl::Configure() {
    if (!options.certFile.empty() || !options.keyFile.empty()) {
        if (options.certFile.empty() || options.keyFile.empty()) {
            throw std::runtime_error("HTTPS needs both a certificate and a key");
        }
        auto secure = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
        if (!secure->is_valid())
            throw std::runtime_error("the certificate or key cannot be used");
        http = std::move(secure);
        https = true;
    } else {
        http = std::make_unique<httplib::Server>();
    }
    if (options.threads > 0) {
        int threads = options.threads;
        http->new_task_queue = [threads] {
            return new httplib::ThreadPool(static_cast<std::size_t>(threads));
        };
    }
    http->set_payload_max_length(settings.maxBodyBytes);
    http->set_keep_alive_max_count(100000);
    // An idle connection holds a worker and delays Stop() by this long; reconnecting on loopback is cheap.
    http->set_keep_alive_timeout(1);
    // Small answers must not wait for the peer's delayed acknowledgement.
    http->set_tcp_nodelay(true);
    http->set_read_timeout(15, 0);
    http->set_write_timeout(15, 0);

    auto apiRoute = [this](const httplib::Request& req, httplib::Response& res) { ServeApi(req, res); };
    auto adminRoute = [this](const httplib::Request& req, httplib::Response& res) { ServeAdmin(req, res); };
    auto generalRoute = [this](const httplib::Request& req, httplib::Response& res) {
        ServeGeneral(req, res);
    };
    auto otherRoute = [this](const httplib::Request& req, httplib::Response& res) { ServeOther(req, res); };
    http->Get(R"(/api/(.+))", apiRoute);
    http->Post(R"(/api/(.+))", apiRoute);
    http->Get(R"(/general/(.+))", generalRoute);
    http->Post(R"(/general/(.+))", generalRoute);
    http->Get(R"(/admin/(.+))", adminRoute);
    http->Post(R"(/admin/(.+))", adminRoute);
    http->Get(R"(.*)", otherRoute);
    http->Post(R"(.*)", otherRoute);
    http->Put(R"(.*)", otherRoute);
    http->Delete(R"(.*)", otherRoute);
    http->Patch(R"(.*)", otherRoute);
    httplib::Server::HandlerWithResponse onError = [this](const httplib::Request&, httplib::Response& res) {
        // An answer that already has a body (an injected HTTP 500) stays as it is.
        if (!res.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        // httplib's own refusals (body too large, unreadable request) also
        // become envelopes.
        std::string message = res.status == 413 ? "request body too large" : "malformed request";
        SendEnvelope(res, Envelope::Failure(ErrorCode::kBadParameter, message, clock.Now()));
        return httplib::Server::HandlerResponse::Handled;
    };
    http->set_error_handler(onError);
    http->set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Log::Error("unexpected fault while answering a request");
        SendEnvelope(res, Envelope::Failure(ErrorCode::kInternal, "internal server error", clock.Now()));
    });
}

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() {
    Stop();
}

int GameServer::Start() {
    if (impl_->http && impl_->http->is_running())
        return impl_->port;
    impl_->Configure();
    const auto& options = impl_->options;
    int port = options.port == 0
                   ? impl_->http->bind_to_any_port(options.host)
                   : (impl_->http->bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) {
        impl_->http.reset();
        throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
    }
    impl_->port = port;
    httplib::Server* http = impl_->http.get();
    impl_->listener = std::thread([http] { http->listen_after_bind(); });
    for (int i = 0; i < 500 && !http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Log::Info("listening on " + impl_->BaseUrl() + "/api/");
    return port;
}

void GameServer::Stop() {
    if (!impl_ || !impl_->http)
        return;
    impl_->http->stop();
    if (impl_->listener.joinable())
        impl_->listener.join();
    impl_->http.reset();
}

int GameServer::Port() const {
    return impl_->port;
}
bool GameServer::IsHttps() const {
    return impl_->https;
}
std::string GameServer::BaseUrl() const {
    return impl_->BaseUrl();
}
std::string GameServer::ApiUrl() const {
    return impl_->BaseUrl() + "/api/";
}
std::string GameServer::GeneralBaseUrl() const {
    return impl_->BaseUrl() + "/general/";
}
const std::string& GameServer::GeneralAppKey() const {
    return impl_->settings.generalAppKey;
}
const std::string& GameServer::GeneralSecretKey() const {
    return impl_->settings.generalSecretKey;
}
const ServerSettings& GameServer::Settings() const {
    return impl_->settings;
}
const std::string& GameServer::AuthKey() const {
    return impl_->settings.authKey;
}
void GameServer::SetMaintenance(bool on) {
    impl_->maintenance.store(on);
}
FaultInjector& GameServer::Faults() {
    return impl_->faults;
}
ServerClock& GameServer::Clock() {
    return impl_->clock;
}

}  // namespace gameserver
