#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/FileUtil.h"

namespace base {

// A settings value that is present but not of the kind asked for.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deployment and test settings: one JSON object read from a file, with
// environment overrides. A dotted key "server.url" names a nested value;
// the environment variable REELHOUSE_SERVER_URL (the prefix, then the key in
// upper case with dots and dashes as underscores) overrides it. An unreadable
// or malformed file is logged and leaves the settings empty; it never stops
// the program. Which keys exist and what they default to is the reader's
// business: the game's in engine/ and game/, the server's in gameserver/.
class Settings {
public:
    static constexpr std::string_view kDefaultEnvironmentPrefix = "REELHOUSE_";

    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    // The start of the environment variables that override these settings.
    void SetEnvironmentPrefix(std::string prefix) { environmentPrefix_ = std::move(prefix); }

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

    // Strict reads, for a program that must refuse a bad value rather than fall
    // back: nothing when neither the environment nor the file has the key;
    // SettingsError naming the key when the value is not a JSON text (FindText)
    // or a whole number or the text of one (FindWholeNumber).
    std::optional<std::string> FindText(const std::string& dottedKey) const;
    std::optional<long long> FindWholeNumber(const std::string& dottedKey) const;

    // Writes a value under the dotted key (creating objects on the way).
    void Set(const std::string& dottedKey, nlohmann::json value);

    const nlohmann::json& Values() const { return values_; }
    // Writes the settings to a file with owner-only permissions.
    bool SaveFile(const std::filesystem::path& file, IfExists ifExists = IfExists::Replace) const;

    // The environment variable that overrides a dotted key.
    static std::string EnvironmentName(const std::string& dottedKey,
                                       std::string_view prefix = kDefaultEnvironmentPrefix);

private:
    const nlohmann::json* Find(const std::string& dottedKey) const;
    std::optional<std::string> FromEnvironment(const std::string& dottedKey) const;

    nlohmann::json values_ = nlohmann::json::object();
    std::string environmentPrefix_{kDefaultEnvironmentPrefix};
};

}  // namespace base
