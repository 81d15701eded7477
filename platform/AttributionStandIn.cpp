/*
 * Plays the attribution service locally: settings decide the answer, and reported events are
 * appended to a file. Init stores the listener and must come before Start, which schedules Deliver
 * on the engine's timer; Deliver then calls the success or the failure callback. The device id is
 * settled in the constructor, from the settings, from the id file or newly made. A shared flag
 * keeps a delayed delivery from reaching a destroyed object.
 */
#include "platform/AttributionStandIn.h"

#include <chrono>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace platform {
namespace {

// The service's device ids look like "<milliseconds>-<19 digits>".
std::string MakeDeviceId() {
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    std::string digits;
    // Adds one decimal digit per turn, because a single 32-bit number has at most ten digits.
    while (digits.size() < 19) {
        digits += std::to_string(engine::crypto::RandomUInt32() % 10);
    }
    return std::to_string(millis) + "-" + digits;
}

}  // namespace

AttributionStandIn::Options AttributionStandIn::FromSettings(const engine::Settings& settings,
                                                             const std::filesystem::path& dataDir) {
    Options options;
    options.organic = settings.GetBool("attribution.organic", true);
    options.mediaSource = settings.GetString("attribution.media_source", "");
    options.deliveryDelayFrames = static_cast<int>(settings.GetInt("attribution.delay_frames", 3));
    options.deviceId = settings.GetString("attribution.device_id", "");
    options.conversionFails = settings.GetBool("attribution.fail", false);
    // Without a data directory both paths stay empty, so a generated device id is not kept between
    // runs.
    if (!dataDir.empty()) {
        options.file = dataDir / "attribution.jsonl";
        options.idFile = dataDir / "attribution_id";
    }
    return options;
}

// The parameter has been moved from by the time file_ is built, so the path is read from options_,
// which must be declared before file_.
AttributionStandIn::AttributionStandIn(Options options) : options_(std::move(options)), file_(options_.file) {
    deviceId_ = options_.deviceId.empty() ? LoadOrMakeDeviceId() : options_.deviceId;
}

// Timer callbacks that are still waiting see the flag and do nothing.
AttributionStandIn::~AttributionStandIn() { *alive_ = false; }

// Reuses the first line of the id file so the device keeps its id across runs. If writing fails,
// the new id still serves this run and the next one makes another.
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
        std::ofstream out(options_.idFile, std::ios::trunc);
        out << made << '\n';
        if (!out) {
            engine::Log::Error(">>>>>attribution id file could not be written: " + options_.idFile.string());
        }
    }
    return made;
}

void AttributionStandIn::Init(const std::string& devKey, const std::string& appId, ConversionListener listener) {
    if (debug_) {
        // Logs whether the keys were given but not their values, as they are secrets.
        engine::Log::Info(std::string(">>>>>attribution init, developer key ") + (devKey.empty() ? "missing" : "given") +
                          ", app id " + (appId.empty() ? "missing" : "given"));
    }
    listener_ = std::move(listener);
    initialised_ = true;
}

void AttributionStandIn::Start() {
    if (!initialised_) {
        engine::Log::Error(">>>>>attribution start before init ignored");
        return;
    }
    // Counted before delivery because ConversionText derives is_first_launch from it.
    ++startCount_;
    auto* running = engine::Engine::Current();
    // Without a running engine there is no timer to wait on, so the answer is delivered inside
    // this call.
    if (!running) {
        Deliver();
        return;
    }
    // The callback holds the flag weakly and checks it before touching this, which may be gone
    // when the frames have passed.
    std::weak_ptr<bool> alive = alive_;
    running->Timer().AfterFrames(options_.deliveryDelayFrames, [this, alive] {
        auto token = alive.lock();
        if (token && *token) {
            Deliver();
        }
    });
}

void AttributionStandIn::Deliver() {
    if (options_.conversionFails) {
        // Calling an empty std::function throws, so a callback the game left unset is skipped.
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
    // The ordered variant keeps the insertion order. An organic install on its first start gives
    // {"af_status":"Organic","is_first_launch":true}.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["af_status"] = options_.organic ? "Organic" : "Non-organic";
    if (!options_.organic && !options_.mediaSource.empty()) {
        data["media_source"] = options_.mediaSource;
    }
    data["is_first_launch"] = startCount_ <= 1;
    return data.dump();
}

std::optional<std::map<std::string, std::string>> AttributionStandIn::ParseConversionData(const std::string& text) {
    // The false argument turns off exceptions: malformed text gives a discarded value and so
    // nullopt.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        // Strings are taken without their quotes and other values as JSON text, so true becomes
        // "true" and a nested object stays one string.
        values[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    }
    return values;
}

bool AttributionStandIn::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    // The result of the append tells the caller whether the event was recorded.
    return file_.Append("attribution", name, values);
}

}  // namespace platform
