#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Settings.h"

namespace gameserver {
class GameServer;
}

namespace app {

// The reference game server started inside the game's process on a free
// loopback port, with its data beside the player's. On first run the server
// makes the signing secret; the game keeps the same secret in its own
// settings file (owner-only), the same for the general back end's keys, and
// every address the game opens points at the pages this server serves.
class EmbeddedServer {
public:
    EmbeddedServer();
    ~EmbeddedServer();

    // Starts the server and writes its addresses and secret into `settings`
    // (saved to settingsFile). Returns an error line when it cannot start.
    std::optional<std::string> Start(const std::filesystem::path& playerDataDir, std::uint32_t seed,
                                     engine::Settings& settings, const std::filesystem::path& settingsFile);
    void Stop();
    std::string ApiUrl() const;

private:
    std::unique_ptr<gameserver::GameServer> server_;
};

}  // namespace app
