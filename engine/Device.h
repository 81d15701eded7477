#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Settings;

// What the device says about itself. Read from the host once, then each field
// may be overridden by the settings under "device." so a test can pose as any
// device (device.model, device.os, device.language, device.locale,
// device.time_zone, device.unique_id, device.package_id, device.platform,
// device.info, device.advertising_id, device.advertising_allowed,
// device.advertising_delay_frames, device.network_available, device.notch;
// device.advertising_answer = "refuse" makes the advertising-id request answer
// with nothing).
struct DeviceFacts {
    std::string model;           // e.g. "Desktop x86_64"
    std::string osText;          // e.g. "Linux 6.1.0 (Debian GNU/Linux 12)"
    std::string systemLanguage;  // engine language name: "English", "Indonesian", "Portuguese", "Hindi", "Unknown"
    std::string locale;          // e.g. "en-US"
    std::string timeZone;        // e.g. "Asia/Jakarta" or "UTC"
    std::string uniqueId;        // stable per data folder, outside the prefs stores
    std::string packageId;       // e.g. "com.reelhouse.game"
    std::string platform;        // the engine's platform value, "Android" on the desktop build
    std::string deviceInfo;      // the device description text of the native library
    std::string advertisingId;   // empty until known
    bool advertisingAllowed = true;
    int advertisingDelayFrames = 3;
    bool networkAvailable = true;
    bool notch = false;
};

class Device {
public:
    static Device& Shared();

    // Reads the host's facts, the unique id kept in dataDir/device_id (made once,
    // random), then applies the "device." settings on top.
    void Load(const std::filesystem::path& dataDir, const Settings& settings);
    const DeviceFacts& Facts() const { return facts_; }
    DeviceFacts& MutableFacts() { return facts_; }

    // Asks for the advertising id. The answer (the id, or nothing when the user
    // refused) comes through the callback advertisingDelayFrames frames later from
    // the engine's timers, on the main thread (at once when no engine runs); the
    // id is then in Facts().advertisingId too. The id is device.advertising_id, or
    // a random one kept in dataDir/advertising_id. The Device must outlive the
    // answer. Returns false when the request itself is refused (advertising not
    // allowed); the callback never runs then.
    bool RequestAdvertisingId(std::function<void(std::optional<std::string>)> answer);

private:
    std::string AdvertisingId();

    DeviceFacts facts_;
    std::filesystem::path dataDir_;
    std::string configuredAdvertisingId_;
    bool refuseAdvertisingId_ = false;
};

}  // namespace engine
