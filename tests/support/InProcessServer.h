#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/GameServer.h"

namespace testsupport {

// The server time tests start at (2027-01-15 08:00:00 UTC).
inline constexpr std::int64_t kServerStartTime = 1'800'000'000;

using ServerCustomizer = std::function<void(gameserver::ServerOptions&)>;

// Starts the reference server inside the test process on a free loopback
// port, with its data in `dataDir` (a folder of the test's own) and its time
// from `clock`; `customize` may change any option first. Quiet below warnings.
// Throws when it cannot start, which fails the test.
std::unique_ptr<gameserver::GameServer> StartInProcessServer(const std::filesystem::path& dataDir,
                                                             std::uint64_t seed,
                                                             gameserver::ServerClock::Source clock,
                                                             const ServerCustomizer& customize = {});

// Keeps the server on the SQLite file of its data folder, also beside the test
// cluster: for tests of that file itself.
void OnSqlite(gameserver::ServerOptions& options);

// POSTs `input` to /admin/<action> and gives the parsed answer (a discarded
// value when it is not JSON), or an empty object and a test failure when no
// answer came.
nlohmann::json PostAdmin(const gameserver::GameServer& server, const std::string& action,
                         const nlohmann::json& input);
// The same for the server on a loopback port.
nlohmann::json PostAdmin(int port, const std::string& action, const nlohmann::json& input);

}  // namespace testsupport
