#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/CurrentWallClock.h"
#include "engine/Time.h"
#include "platform/Attribution.h"
#include "platform/desktop/EventLogFile.h"

namespace engine {
class Settings;
class Timers;
}  // namespace engine

namespace platform {

// Where the attribution stand-in reads time.
struct AttributionClocks {
    // Stamps the event lines and a newly made device id.
    std::shared_ptr<const engine::WallClock> wall = engine::CurrentWallClock::Shared();
    // Counts the frames before a delivery; nullptr: the running engine's timers, looked up at each Start.
    engine::Timers* frames = nullptr;
};

// The attribution service on the desktop. Events go to a JSON-lines file (sdk
// "attribution") with their values. Every Start (also a restart) delivers the
// configured conversion data a few frames later through the listener, on the
// main thread; without a frame clock to wait on it is delivered at once.
class AttributionStandIn final : public Attribution {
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

    explicit AttributionStandIn(Options options, AttributionClocks clocks = {});
    ~AttributionStandIn() override;
    AttributionStandIn(const AttributionStandIn&) = delete;
    AttributionStandIn& operator=(const AttributionStandIn&) = delete;

    void SetDebug(bool on) override { debug_ = on; }
    // The keys are never written anywhere; only whether they were given is logged.
    void Init(const std::string& devKey, const std::string& appId, ConversionListener listener) override;
    void Start() override;
    int StartCount() const { return startCount_; }
    bool SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    std::string GetDeviceId() const override { return deviceId_; }

    // The conversion text a start delivers: a JSON object with "af_status"
    // ("Organic" / "Non-organic"), "media_source" for paid installs and "is_first_launch".
    std::string ConversionText() const;

    const std::filesystem::path& File() const { return file_.File(); }

private:
    void Deliver();
    engine::Timers* FrameTimers() const;
    std::string LoadOrMakeDeviceId() const;
    std::string MakeDeviceId() const;

    Options options_;
    AttributionClocks clocks_;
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
