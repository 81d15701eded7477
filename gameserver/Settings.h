#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace gameserver {

// Values the operator keeps in DIR/server-settings.json. The file is created
// on first run with a fresh random signing secret and mode 0600. The
// environment overrides each key: REELHOUSE_GAMESERVER_ and the key in upper
// case (REELHOUSE_GAMESERVER_TOKEN_LIFETIME_SECONDS).
struct ServerSettings {
    static constexpr std::string_view kEnvironmentPrefix = "REELHOUSE_GAMESERVER_";

    std::string authKey;  // the shared signing secret, 32 letters and digits
    // The general back end signs with its own pair: the app key travels in
    // every form, the secret key never does.
    std::string generalAppKey;                        // 16 letters and digits
    std::string generalSecretKey;                     // 32 letters and digits
    std::int64_t tokenLifetimeSeconds = 30 * 86400;   // login token validity
    std::int64_t timestampWindowSeconds = 26 * 3600;  // accepted distance of a request timestamp
    std::int64_t replayKeepSeconds = 26 * 3600;       // how long answers are kept for repeats
    std::size_t maxBodyBytes = 256 * 1024;            // larger request bodies are refused
    std::string publicBaseUrl;                        // e.g. "http://127.0.0.1:8080"; empty = derived
    std::string country;  // forced country code for every new player; empty = by language
    // How far a commit of the SQLite storage survives: "normal" (a killed
    // server process loses nothing committed; a power loss may lose the last
    // commits) or "full" (a power loss too, at one disk sync per write).
    std::string sqliteSynchronous = "normal";

    static std::filesystem::path FileIn(const std::filesystem::path& dataDir) {
        return dataDir / "server-settings.json";
    }

    // Reads the file in `dataDir`, creating it (and the folder) when missing.
    // Throws std::runtime_error with a plain message when the file is unusable.
    static ServerSettings LoadOrCreate(const std::filesystem::path& dataDir);

    static bool IsValidAuthKey(const std::string& key);
    // `length` letters and digits.
    static bool IsValidKey(const std::string& key, std::size_t length);
};

}  // namespace gameserver
