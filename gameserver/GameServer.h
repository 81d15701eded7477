#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/Clock.h"
#include "gameserver/Settings.h"
#include "gameserver/http/FaultInjection.h"
#include "gameserver/http/ListenerOptions.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;                       // 0 = any free port
    std::filesystem::path dataDir;      // settings and database live here (created when missing)
    std::filesystem::path economyFile;  // empty = the packaged assets/server/economy.json
    std::string certFile;               // both set = HTTPS
    std::string keyFile;
    std::uint64_t seed = 1;              // every game decision follows from it
    bool maintenance = false;            // answer code 1 to every request
    std::int64_t timeOffsetSeconds = 0;  // added to the server clock
    ServerClock::Source clock;           // base clock in Unix seconds; empty = system clock
    std::vector<FaultRule> faults;
    std::string country;               // forced country for new players; overrides the settings file
    std::shared_ptr<Storage> storage;  // empty = SQLite in dataDir
    int threads = 0;                   // worker threads that run the handlers; 0 = from the core count
    int ioThreads = 0;                 // threads that read and write the sockets; 0 = from the core count
    ConnectionLimits limits;           // timeouts, head size and open connections
};

// The reference game server. Construction loads the settings (creating them
// with a fresh signing secret on first run) and the economy; Start binds and
// serves on its own threads until Stop.
class GameServer {
public:
    explicit GameServer(ServerOptions options);  // throws std::runtime_error with a plain message
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds and starts serving; gives the bound port. Throws when it cannot bind.
    int Start();
    void Stop();

    int Port() const;
    bool IsHttps() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT" (https with a certificate)
    std::string ApiUrl() const;   // BaseUrl() + "/api/"
    // Base address of the general back end, ending in "/": its paths
    // "api/login" and "api/ad_worth" are appended to it.
    std::string GeneralBaseUrl() const;  // BaseUrl() + "/general/"

    const ServerSettings& Settings() const;
    // The shared signing secret, for an embedding game that keeps it in its
    // own settings. Never log it.
    const std::string& AuthKey() const;
    // The general back end's key pair, for the same use. Never log them.
    const std::string& GeneralAppKey() const;
    const std::string& GeneralSecretKey() const;

    void SetMaintenance(bool on);
    FaultInjector& Faults();
    ServerClock& Clock();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
