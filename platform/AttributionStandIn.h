#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/EventLogFile.h"

namespace engine {
class Settings;
}

namespace platform {

// The four conversion callbacks of the attribution service; each gets a text.
struct ConversionListener {
    std::function<void(const std::string& conversionData)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
    std::function<void(const std::string& attributionData)> onAppOpenAttribution;
    std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

// The attribution service on the desktop. Events go to a JSON-lines file (sdk
// "attribution") with their values. Every Start (also a restart) delivers the
// configured conversion data a few engine frames later through the listener,
// on the main thread; without a running engine it is delivered at once.
class AttributionStandIn {
public:
    struct Options {
        std::filesystem::path file;       // empty: nothing is written
        std::filesystem::path idFile;     // keeps the device id between runs; empty: not kept
        bool organic = true;              // "attribution.organic"
        std::string mediaSource;          // "attribution.media_source" (paid installs only)
        int deliveryDelayFrames = 3;      // "attribution.delay_frames"
        std::string deviceId;             // "attribution.device_id"; empty: made once and kept
        bool conversionFails = false;     // "attribution.fail": deliver the failure callback instead
    };
    static Options FromSettings(const engine::Settings& settings, const std::filesystem::path& dataDir);

    explicit AttributionStandIn(Options options);
    ~AttributionStandIn();
    AttributionStandIn(const AttributionStandIn&) = delete;
    AttributionStandIn& operator=(const AttributionStandIn&) = delete;

    void SetDebug(bool on) { debug_ = on; }
    // The keys are never written anywhere; only whether they were given is logged.
    void Init(const std::string& devKey, const std::string& appId, ConversionListener listener);
    void Start();
    int StartCount() const { return startCount_; }
    bool SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    const std::string& GetDeviceId() const { return deviceId_; }

    // The conversion text a start delivers: a JSON object with "af_status"
    // ("Organic" / "Non-organic"), "media_source" for paid installs and "is_first_launch".
    std::string ConversionText() const;
    // Key/value map of a conversion text; nothing when it is not a JSON object.
    // Values that are not strings keep their JSON text ("true", "3").
    static std::optional<std::map<std::string, std::string>> ParseConversionData(const std::string& text);

    const std::filesystem::path& File() const { return file_.File(); }

private:
    void Deliver();
    std::string LoadOrMakeDeviceId() const;

    Options options_;
    EventLogFile file_;
    ConversionListener listener_;
    std::string deviceId_;
    bool debug_ = false;
    bool initialised_ = false;
    int startCount_ = 0;
    // Scheduled deliveries hold a weak copy, so none runs after destruction.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
