/*
 * Assembles the server from its options and runs it. Impl owns the parts: settings and storage
 * come first, the API pipeline and general back end are built on them, and the listener passes
 * requests to those two through callbacks. Construction prepares everything, including fault rules
 * and feature routes, and Start then opens the listener. The public methods forward to Impl.
 */
#include "gameserver/GameServer.h"

#include <atomic>
#include <stdexcept>

#include "gameserver/Log.h"
#include "gameserver/economy/Economy.h"
#include "gameserver/features/FeatureSet.h"
#include "gameserver/features/GeneralBackend.h"
#include "gameserver/http/ApiPipeline.h"
#include "gameserver/http/Listener.h"
#include "gameserver/http/ReplayCache.h"
#include "gameserver/storage/SqliteStorage.h"

namespace gameserver {
namespace {

// Needed even when options.storage is given, because the settings are loaded from this folder.
std::filesystem::path RequireDataDir(const ServerOptions& options) {
    if (options.dataDir.empty())
        throw std::runtime_error("a data folder is needed");
    return options.dataDir;
}

ServerSettings LoadSettings(const ServerOptions& options) {
    ServerSettings settings = ServerSettings::LoadOrCreate(RequireDataDir(options));
    // Applied after loading, so it overrides the file's country in this copy of the settings.
    if (!options.country.empty())
        settings.country = options.country;
    return settings;
}

// A storage handed in by the caller is shared with it, and no database is opened in dataDir.
std::shared_ptr<Storage> OpenStorage(const ServerOptions& options) {
    if (options.storage)
        return options.storage;
    return std::make_shared<SqliteStorage>((options.dataDir / SqliteStorage::DefaultFileName()).string());
}

ListenerOptions ListenerOptionsOf(const ServerOptions& options, const ServerSettings& settings) {
    ListenerOptions listener;
    listener.host = options.host;
    listener.port = options.port;
    listener.certFile = options.certFile;
    listener.keyFile = options.keyFile;
    listener.ioThreads = options.ioThreads;
    listener.threads = options.threads;
    listener.maxBodyBytes = settings.maxBodyBytes;
    listener.limits = options.limits;
    return listener;
}

}  // namespace

// Members are initialised in this order, whatever the constructor's list says, and destroyed in
// reverse. Each must stay below those its initialiser reads: settings needs options, general needs
// storage, settings and clock. The listener is last, so it goes before the objects its callbacks
// use.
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
    ApiPipeline api;
    FeatureSet features;
    GeneralBackend general;
    Listener listener;

    explicit Impl(ServerOptions given);
    std::string BaseUrl() const;
};

// The later initialisers read options, not given, which has been moved from. The lambdas capture
// this, so an Impl must keep its address; GameServer holds it by unique_ptr.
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
      api(*storage, settings, clock, replays, maintenance),
      features(services),
      general(*storage, settings, clock),
      listener(
          ListenerOptionsOf(options, settings),
          ListenerTargets{[this](const ApiRequest& request) { return api.Handle(request); },
                          [this](const GeneralRequest& request) { return general.Handle(request); },
                          AdminHandlers::AdminContext{*storage, faults, maintenance, clock}, faults, clock}) {
    for (const auto& rule : options.faults)
        faults.Set(rule);
    features.Register(api.Routes());
}

// A configured public address is used as it stands, and callers append "/api/" or "/general/" to
// it. Otherwise the address is built from the host and the listener's port; with port 0 the real
// port is known only once Start has bound it.
std::string GameServer::Impl::BaseUrl() const {
    if (!settings.publicBaseUrl.empty())
        return settings.publicBaseUrl;
    std::string host = options.host == "0.0.0.0" || options.host.empty() ? "127.0.0.1" : options.host;
    if (host.find(':') != std::string::npos)
        host = "[" + host + "]";
    return std::string(listener.IsHttps() ? "https" : "http") + "://" + host + ":" +
           std::to_string(listener.Port());
}

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Stops the listener while the rest of Impl still exists. After an explicit Stop this is a second
// call.
GameServer::~GameServer() {
    Stop();
}

// When already running, gives the current port without binding or logging again.
int GameServer::Start() {
    if (impl_->listener.IsRunning())
        return impl_->listener.Port();
    int port = impl_->listener.Start();
    Log::Info("listening on " + impl_->BaseUrl() + "/api/");
    return port;
}

void GameServer::Stop() {
    if (impl_)
        impl_->listener.Stop();
}

int GameServer::Port() const {
    return impl_->listener.Port();
}
bool GameServer::IsHttps() const {
    return impl_->listener.IsHttps();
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
// The flag is atomic, so it can be switched while the server's threads are running.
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
