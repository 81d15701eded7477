/*
 * Brings up the server's settings from one JSON file in the data folder. LoadOrCreate makes the
 * folder and the file when they are missing, loads the file, adds general keys an older file
 * lacks, copies the values over the struct's defaults and checks the result. The order matters:
 * the keys must exist before the check, and the check sees the values after the environment had
 * its say. Each failure it detects is thrown as std::runtime_error, so a caller gets complete
 * settings or none.
 */
#include "gameserver/Settings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/Crypto.h"
#include "base/Settings.h"
#include "gameserver/Log.h"

namespace gameserver {
namespace {

// The file as first written: fresh secrets and every default, so an operator
// sees each key there is.
nlohmann::json FirstSettings() {
    // The non-secret values come from the struct's own initialisers, the same ones ReadSettings
    // falls back to, so a written default and a missing key mean the same.
    ServerSettings defaults;
    return {
        {"auth_key", base::crypto::RandomAlphanumeric(32)},
        {"general_app_key", base::crypto::RandomAlphanumeric(16)},
        {"general_secret_key", base::crypto::RandomAlphanumeric(32)},
        {"token_lifetime_seconds", defaults.tokenLifetimeSeconds},
        {"timestamp_window_seconds", defaults.timestampWindowSeconds},
        {"replay_keep_seconds", defaults.replayKeepSeconds},
        {"max_body_bytes", defaults.maxBodyBytes},
        {"public_base_url", defaults.publicBaseUrl},
        {"country", defaults.country},
        {"sqlite_synchronous", defaults.sqliteSynchronous},
    };
}

// Throws when the file cannot be saved, so the server does not go on with a secret that exists
// only in memory.
void CreateFile(const std::filesystem::path& path) {
    // Fails rather than replaces: of two servers starting on one folder, one secret wins.
    if (!base::Settings(FirstSettings()).SaveFile(path, base::IfExists::Fail))
        throw std::runtime_error("cannot create " + path.string());
    Log::Info("created server settings with a new signing secret: " + path.string());
}

// A settings file from before the general back end gets its keys once,
// generated like the signing secret.
void AddMissingGeneralKeys(const std::filesystem::path& path, base::Settings& file) {
    // Each key is tested on its own: a file that has only the app key keeps it and gains just the
    // secret key. The lengths 16 and 32 must match those in Check, or the next step would refuse
    // the generated keys.
    bool added = false;
    for (auto [key, length] : {std::pair{"general_app_key", 16}, std::pair{"general_secret_key", 32}}) {
        if (!file.Values().contains(key)) {
            file.Set(key, base::crypto::RandomAlphanumeric(static_cast<std::size_t>(length)));
            added = true;
        }
    }
    // A file that already has both keys is not written again.
    if (!added)
        return;
    if (!file.SaveFile(path))
        throw std::runtime_error("cannot write " + path.string());
    Log::Info("added new general back-end keys to the server settings: " + path.string());
}

// A missing key leaves the target as it was, that is, at the struct's default. For the signing
// keys that default is an empty text, which Check then refuses.
void ReadText(const base::Settings& file, const char* key, std::string& target) {
    if (auto text = file.FindText(key))
        target = *text;
}

template <typename Number>
void ReadNumber(const base::Settings& file, const char* key, Number& target) {
    if (auto number = file.FindWholeNumber(key)) {
        // Zero is refused as well as negative numbers, and this keeps a negative size from turning
        // into a huge std::size_t in the cast below.
        if (*number <= 0)
            throw std::runtime_error("server settings: lifetimes, windows and sizes must be positive");
        target = static_cast<Number>(*number);
    }
}

ServerSettings ReadSettings(const base::Settings& file) {
    ServerSettings settings;
    // Errors about a value's kind are rethrown as the std::runtime_error the header promises. The
    // range error from ReadNumber already is one and passes through.
    try {
        ReadText(file, "auth_key", settings.authKey);
        ReadText(file, "general_app_key", settings.generalAppKey);
        ReadText(file, "general_secret_key", settings.generalSecretKey);
        ReadNumber(file, "token_lifetime_seconds", settings.tokenLifetimeSeconds);
        ReadNumber(file, "timestamp_window_seconds", settings.timestampWindowSeconds);
        ReadNumber(file, "replay_keep_seconds", settings.replayKeepSeconds);
        ReadNumber(file, "max_body_bytes", settings.maxBodyBytes);
        ReadText(file, "public_base_url", settings.publicBaseUrl);
        ReadText(file, "country", settings.country);
        ReadText(file, "sqlite_synchronous", settings.sqliteSynchronous);
    } catch (const base::SettingsError& wrongKind) {
        throw std::runtime_error(std::string("server settings: ") + wrongKind.what());
    }
    return settings;
}

// Works on the final values, so a key given through the environment must have the same shape as
// one from the file.
void Check(const ServerSettings& settings) {
    if (!ServerSettings::IsValidAuthKey(settings.authKey)) {
        throw std::runtime_error("server settings: \"auth_key\" must be 32 letters and digits");
    }
    if (!ServerSettings::IsValidKey(settings.generalAppKey, 16) ||
        !ServerSettings::IsValidKey(settings.generalSecretKey, 32)) {
        throw std::runtime_error(
            "server settings: \"general_app_key\" must be 16 and \"general_secret_key\" 32 letters and "
            "digits");
    }
    // The comparison is exact: "Full" or an empty text stops the start.
    if (settings.sqliteSynchronous != "normal" && settings.sqliteSynchronous != "full")
        throw std::runtime_error("server settings: \"sqlite_synchronous\" must be \"normal\" or \"full\"");
}

}  // namespace

bool ServerSettings::IsValidAuthKey(const std::string& key) {
    return IsValidKey(key, 32);
}

// Compares ASCII ranges directly, so the result does not depend on the locale and a byte of a
// multi-byte character fails.
bool ServerSettings::IsValidKey(const std::string& key, std::size_t length) {
    if (key.size() != length)
        return false;
    for (char c : key) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum)
            return false;
    }
    return true;
}

ServerSettings ServerSettings::LoadOrCreate(const std::filesystem::path& dataDir) {
    // create_directories gives true only when it made a directory, so a folder that was already
    // there keeps the permissions its owner chose.
    if (std::filesystem::create_directories(dataDir)) {
        // A new data folder holds player data and the secret: owner only.
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    auto path = FileIn(dataDir);
    if (!std::filesystem::exists(path))
        CreateFile(path);
    base::Settings file;
    // Set before any value is read, so that the overrides apply to the reads in ReadSettings.
    file.SetEnvironmentPrefix(std::string(kEnvironmentPrefix));
    if (!file.LoadFile(path))
        throw std::runtime_error("server settings are not a JSON object: " + path.string());
    // Must come before ReadSettings: without it a file lacking the general keys would leave them
    // empty, and Check would refuse to start.
    AddMissingGeneralKeys(path, file);
    ServerSettings settings = ReadSettings(file);
    Check(settings);
    return settings;
}

}  // namespace gameserver
