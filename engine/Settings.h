#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Deployment and test settings: one JSON object read from a file, with
// environment overrides. A dotted key "server.url" names a nested value;
// the environment variable REELHOUSE_SERVER_URL (upper case, dots and dashes
// as underscores) overrides it. An unreadable or malformed file is logged and
// leaves the settings empty; it never stops the program.
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    // Reads the file; returns false (and logs why) when it exists but cannot be read or parsed.
    // A missing file is not an error: the settings stay empty.
    bool LoadFile(const std::filesystem::path& file);
    // Merges another object on top (its values win).
    void Merge(const nlohmann::json& values);

    // Numbers and booleans read as their JSON text; GetInt, GetDouble and GetBool
    // accept text too (the environment only has text): "1/0, true/false, yes/no,
    // on/off" for booleans. A value that does not convert is logged and gives the fallback.
    std::optional<std::string> GetString(const std::string& dottedKey) const;
    std::string GetString(const std::string& dottedKey, const std::string& fallback) const;
    long long GetInt(const std::string& dottedKey, long long fallback) const;
    double GetDouble(const std::string& dottedKey, double fallback) const;
    bool GetBool(const std::string& dottedKey, bool fallback) const;
    // Writes a value under the dotted key (creating objects on the way).
    void Set(const std::string& dottedKey, nlohmann::json value);

    const nlohmann::json& Values() const { return values_; }
    // Writes the settings to a file with owner-only permissions.
    bool SaveFile(const std::filesystem::path& file) const;

    // The environment variable that overrides a dotted key.
    static std::string EnvironmentName(const std::string& dottedKey);

private:
    const nlohmann::json* Find(const std::string& dottedKey) const;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
