#pragma once

#include <filesystem>
#include <string>

#include "engine/Settings.h"

namespace game {

// Deployment constants: back-end addresses, SDK keys, fallback ad units, store
// and legal pages, and the build flags. Every value comes from the deployment
// settings (a JSON file, see assets/settings.example.json), and each dotted key
// may be overridden by its environment variable (REELHOUSE_SERVER_URL for
// "server.url" ...).
//
// Addresses default to loopback so a fresh checkout talks to the local
// reference server. Keys and secrets have no default: an empty value means
// "not configured", and callers refuse to use it. Secrets are never logged.
class ConstantsTool {
public:
    ConstantsTool() = delete;

    // The settings every value below reads.
    static engine::Settings& Settings();
    // Replaces the settings with a file's; false (logged) when the file exists
    // but cannot be read. A missing file leaves empty settings.
    static bool LoadSettings(const std::filesystem::path& file);
    static void UseSettings(engine::Settings settings);

    // Version code sent with every request.
    static std::string GetVersionCode();

    // Game-server base URL, ending in "/api/"; IsTest selects the test server.
    static std::string ServerURL();
    // Base URL of the general back end, ending in "/".
    static std::string GeneralBaseUrl();
    static std::string AppleID();
    // The app's store page; the same page whatever the flag.
    static std::string StoreIPAddress(bool isAppRate);
    static std::string PrivacyServiceUrl();
    static std::string PrivacyPolicyUrl();
    static std::string GDPR_PrivacyPolicyUrl();

    // Fallback ad units; IsTest selects the test pair of the mediation units.
    static std::string MopubRewardUnits();
    static std::string MopubIntersUnits();
    static std::string MaxRewardUnits();
    static std::string MaxIntersUnits();

    // SDK keys and ids.
    static std::string AttributionKey();
    static std::string PushAppId();
    static std::string CrashReportId();
    static std::string NativeAdKey();

    // Secrets.
    static std::string KeloCouponKey();
    static std::string OfferwallHashKey();
    // The game-server request signing secret.
    static std::string AuthKey();

    static bool IsTest();
    static bool IsDebug();

    // Folder of the packaged assets: the "assets.dir" setting, else the build's folder.
    static std::filesystem::path AssetsDir();
};

}  // namespace game
