/*
 * Simulates an attribution service from settings: it keeps a device id, logs events and hands
 * conversion data to a listener. Construction settles the id, Init stores the listener, and Start
 * then counts the launch and schedules Deliver on frame timers. Deliver picks the failure or
 * success callback and builds the text only at that moment. SendEvent depends on neither Init nor
 * Start.
 */
#include "platform/desktop/AttributionStandIn.h"

#include <cmath>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "base/FileUtil.h"
#include "base/JsonDump.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Timers.h"

namespace platform {

AttributionStandIn::Options AttributionStandIn::FromSettings(const engine::Settings& settings,
                                                             const std::filesystem::path& dataDir) {
    Options options;
    options.organic = settings.GetBool("attribution.organic", true);
    options.mediaSource = settings.GetString("attribution.media_source", "");
    options.deliveryDelayFrames = static_cast<int>(settings.GetInt("attribution.delay_frames", 3));
    options.deviceId = settings.GetString("attribution.device_id", "");
    options.conversionFails = settings.GetBool("attribution.fail", false);
    // Without a data folder both paths stay empty, so no id is kept and, unless one is configured,
    // each run makes a new one.
    if (!dataDir.empty()) {
        options.file = dataDir / "attribution.jsonl";
        options.idFile = dataDir / "attribution_id";
    }
    return options;
}

AttributionStandIn::AttributionStandIn(Options options, AttributionClocks clocks)
    : options_(std::move(options)), clocks_(std::move(clocks)), file_(options_.file, clocks_.wall) {
    // A caller may pass a null clock explicitly. It is replaced before the id is settled, because
    // MakeDeviceId dereferences it.
    if (!clocks_.wall) {
        clocks_.wall = engine::CurrentWallClock::Shared();
    }
    deviceId_ = options_.deviceId.empty() ? LoadOrMakeDeviceId() : options_.deviceId;
}

// Clearing the flag covers a delivery whose weak copy could still be locked; releasing alive_
// covers the rest.
AttributionStandIn::~AttributionStandIn() { *alive_ = false; }

// The service's device ids look like "<milliseconds since 1970>-<19 digits>".
std::string AttributionStandIn::MakeDeviceId() const {
    // Fractions of a millisecond are cut off: 1700000000.5 seconds become 1700000000500.
    auto millis = static_cast<long long>(std::floor(clocks_.wall->UtcSeconds() * 1000));
    std::string digits;
    while (digits.size() < 19) {
        digits += std::to_string(base::crypto::RandomUInt32() % 10);
    }
    return std::to_string(millis) + "-" + digits;
}

// A missing, unreadable or empty file, or one with an empty first line, leads to a new id. getline
// drops the newline added on writing, so the kept id comes back unchanged.
std::string AttributionStandIn::LoadOrMakeDeviceId() const {
    if (!options_.idFile.empty()) {
        std::ifstream in(options_.idFile);
        std::string kept;
        if (in && std::getline(in, kept) && !kept.empty()) {
            return kept;
        }
    }
    std::string made = MakeDeviceId();
    if (!options_.idFile.empty()) {
        // A failed write is only logged: the new id still serves this run, but the next run will
        // not find it. Mode 0600 limits the file to its owner.
        if (!base::WriteFileAtomically(options_.idFile, made + "\n", 0600)) {
            engine::Log::Error(">>>>>attribution id file could not be written: " + options_.idFile.string());
        }
    }
    return made;
}

void AttributionStandIn::Init(const std::string& devKey, const std::string& appId, ConversionListener listener) {
    if (debug_) {
        engine::Log::Info(std::string(">>>>>attribution init, developer key ") + (devKey.empty() ? "missing" : "given") +
                          ", app id " + (appId.empty() ? "missing" : "given"));
    }
    // Deliver reads listener_ when it runs, so a delivery still pending at a second Init goes to
    // the new listener.
    listener_ = std::move(listener);
    initialised_ = true;
}

void AttributionStandIn::Start() {
    if (!initialised_) {
        engine::Log::Error(">>>>>attribution start before init ignored");
        return;
    }
    // Counted before any delivery because ConversionText reads it: the first start gives 1 and
    // "is_first_launch" true, a restart gives 2 and false.
    ++startCount_;
    engine::Timers* timers = FrameTimers();
    // Without timers the listener runs inside this call, before Start returns.
    if (!timers) {
        Deliver();
        return;
    }
    // The callback holds a raw this, so it must check the token before touching any member.
    std::weak_ptr<bool> alive = alive_;
    timers->AfterFrames(options_.deliveryDelayFrames, [this, alive] {
        auto token = alive.lock();
        if (token && *token) {
            Deliver();
        }
    });
}

// Timers passed in win over the engine's; null means there is nothing to wait on.
engine::Timers* AttributionStandIn::FrameTimers() const {
    if (clocks_.frames) {
        return clocks_.frames;
    }
    auto* running = engine::Engine::Current();
    return running ? &running->Timer() : nullptr;
}

// One delivery calls at most one callback, and one the listener left empty is skipped.
void AttributionStandIn::Deliver() {
    if (options_.conversionFails) {
        if (listener_.onConversionDataFail) {
            listener_.onConversionDataFail("conversion data unavailable (attribution.fail)");
        }
        return;
    }
    if (listener_.onConversionDataSuccess) {
        listener_.onConversionDataSuccess(ConversionText());
    }
}

std::string AttributionStandIn::ConversionText() const {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["af_status"] = options_.organic ? "Organic" : "Non-organic";
    // A paid install with no configured source omits the key instead of sending an empty text.
    if (!options_.organic && !options_.mediaSource.empty()) {
        data["media_source"] = options_.mediaSource;
    }
    data["is_first_launch"] = startCount_ <= 1;
    return base::DumpJson(data);
}

bool AttributionStandIn::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    return file_.Append("attribution", name, values);
}

}  // namespace platform
