#include "gameserver/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "base/Crypto.h"
#include "gameserver/Log.h"

namespace gameserver {
namespace {

void WritePrivateFile(const std::filesystem::path& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path.string());
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + path.string());
        }
        written += static_cast<std::size_t>(n);
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

// Replaces the file in one step so a crash never leaves half a secret.
void RewritePrivateFile(const std::filesystem::path& path, const std::string& text) {
    auto temporary = path;
    temporary += ".new";
    std::filesystem::remove(temporary);
    WritePrivateFile(temporary, text);
    std::filesystem::rename(temporary, path);
}

template <typename T>
void ReadOptional(const nlohmann::json& json, const char* key, T& target) {
    if (!json.contains(key))
        return;
    try {
        target = json.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(std::string("server settings: wrong type for \"") + key + "\"");
    }
}

// A settings file from before the general back end gets its keys once,
// generated like the signing secret.
void AddMissingGeneralKeys(const std::filesystem::path& path, nlohmann::json& json,
                           ServerSettings& settings) {
    if (json.contains("general_app_key") && json.contains("general_secret_key"))
        return;
    if (!json.contains("general_app_key")) {
        settings.generalAppKey = base::crypto::RandomAlphanumeric(16);
        json["general_app_key"] = settings.generalAppKey;
    }
    if (!json.contains("general_secret_key")) {
        settings.generalSecretKey = base::crypto::RandomAlphanumeric(32);
        json["general_secret_key"] = settings.generalSecretKey;
    }
    RewritePrivateFile(path, json.dump(2) + "\n");
    Log::Info("added new general back-end keys to the server settings: " + path.string());
}

}  // namespace

bool ServerSettings::IsValidAuthKey(const std::string& key) {
    return IsValidKey(key, 32);
}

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
    if (std::filesystem::create_directories(dataDir)) {
        // A new data folder holds player data and the secret: owner only.
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    auto path = FileIn(dataDir);
    ServerSettings settings;
    if (!std::filesystem::exists(path)) {
        settings.authKey = base::crypto::RandomAlphanumeric(32);
        settings.generalAppKey = base::crypto::RandomAlphanumeric(16);
        settings.generalSecretKey = base::crypto::RandomAlphanumeric(32);
        nlohmann::json json = {
            {"auth_key", settings.authKey},
            {"general_app_key", settings.generalAppKey},
            {"general_secret_key", settings.generalSecretKey},
            {"token_lifetime_seconds", settings.tokenLifetimeSeconds},
            {"timestamp_window_seconds", settings.timestampWindowSeconds},
            {"replay_keep_seconds", settings.replayKeepSeconds},
            {"max_body_bytes", settings.maxBodyBytes},
            {"public_base_url", settings.publicBaseUrl},
            {"country", settings.country},
        };
        WritePrivateFile(path, json.dump(2) + "\n");
        Log::Info("created server settings with a new signing secret: " + path.string());
        return settings;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw std::runtime_error("server settings are not a JSON object: " + path.string());
    }
    ReadOptional(json, "auth_key", settings.authKey);
    ReadOptional(json, "token_lifetime_seconds", settings.tokenLifetimeSeconds);
    ReadOptional(json, "timestamp_window_seconds", settings.timestampWindowSeconds);
    ReadOptional(json, "replay_keep_seconds", settings.replayKeepSeconds);
    ReadOptional(json, "max_body_bytes", settings.maxBodyBytes);
    ReadOptional(json, "public_base_url", settings.publicBaseUrl);
    ReadOptional(json, "country", settings.country);
    ReadOptional(json, "general_app_key", settings.generalAppKey);
    ReadOptional(json, "general_secret_key", settings.generalSecretKey);
    if (!IsValidAuthKey(settings.authKey)) {
        throw std::runtime_error("server settings: \"auth_key\" must be 32 letters and digits");
    }
    AddMissingGeneralKeys(path, json, settings);
    if (!IsValidKey(settings.generalAppKey, 16) || !IsValidKey(settings.generalSecretKey, 32)) {
        throw std::runtime_error(
            "server settings: \"general_app_key\" must be 16 and \"general_secret_key\" 32 letters and "
            "digits");
    }
    if (settings.tokenLifetimeSeconds <= 0 || settings.timestampWindowSeconds <= 0 ||
        settings.replayKeepSeconds <= 0 || settings.maxBodyBytes == 0) {
        throw std::runtime_error("server settings: lifetimes, windows and sizes must be positive");
    }
    return settings;
}

}  // namespace gameserver
