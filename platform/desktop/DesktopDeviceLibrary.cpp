/*
 * Records outbound device calls, then logs them or answers them from device facts and settings.
 * The three CallAction methods append to calls_ before acting, so an action with no case of its
 * own is still on record. Inbound text takes the other way: DeliverText parks it on the current
 * engine's timer, and the sink receives it a frame later. The sink sits in a shared block, which
 * lets a waiting timer find out whether the library still exists.
 */
#include "platform/desktop/DesktopDeviceLibrary.h"

#include <utility>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {
namespace {

// Kept as text because answers go back to the caller as strings; a "device_library." setting takes
// precedence over either.
constexpr const char* kDefaultVersionCode = "22";
constexpr const char* kDefaultVersionName = "1.0.22";

std::string YesNo(bool flag) { return flag ? "Y" : "N"; }

const engine::DeviceFacts& Facts() { return engine::Device::Shared().Facts(); }

}  // namespace

DesktopDeviceLibrary::DesktopDeviceLibrary(engine::Settings settings) : settings_(std::move(settings)) {}

void DesktopDeviceLibrary::CallActionVoid(int action, const std::string& param) {
    // The -1 marks a call that carries no callback tag.
    calls_.push_back({action, -1, param});
    HandleVoid(action, param);
}

void DesktopDeviceLibrary::CallActionVoidCallback(int action, int callbackTag, const std::string& param) {
    // The tag is only recorded. Nothing is queued in reply, so an answer comes only when someone
    // passes the same tag to DeliverCallback.
    calls_.push_back({action, callbackTag, param});
    HandleVoid(action, param);
}

std::string DesktopDeviceLibrary::CallActionRetstr(int action, const std::string& param) {
    // The parameter is kept for the record only; the answer depends on the action alone.
    calls_.push_back({action, -1, param});
    return Answer(action);
}

// Fills the shared block instead of replacing it, so text already queued goes to the sink that is
// set when its frame comes.
void DesktopDeviceLibrary::SetInboundSink(InboundSink sink) { inbound_->sink = std::move(sink); }

void DesktopDeviceLibrary::DeliverCallback(int tag, const std::string& value, int action) {
    // Tag 7, value "Y" and action 12 become "7#$#Y#$#12".
    DeliverText(std::to_string(tag) + kCallbackSeparator + value + kCallbackSeparator + std::to_string(action));
}

void DesktopDeviceLibrary::DeliverText(const std::string& text) {
    auto* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Error(">>>>>device library: no engine to deliver a callback on; dropped");
        return;
    }
    // Never inside the call that caused it, and never after the library is gone.
    std::weak_ptr<Inbound> inbound = inbound_;
    // The closure holds copies of the text and the weak pointer, not this: by the next frame both
    // the caller's string and the library may be gone.
    engine->Timer().AfterFrames(1, [inbound, text] {
        // The locked pointer also keeps the block alive while the sink runs, even if the sink
        // drops the library.
        auto live = inbound.lock();
        if (!live || !live->sink) {
            engine::Log::Error(">>>>>device library: no inbound sink; callback dropped");
            return;
        }
        live->sink(text);
    });
}

void DesktopDeviceLibrary::HandleVoid(int action, const std::string& param) {
    switch (action) {
        case DeviceAction::kVibrate:
            engine::Log::Info(">>>>>device library: vibrate " + param + " ms");
            break;
        case DeviceAction::kSendMail:
            // Only the length is logged; the full text can be read from Calls().
            engine::Log::Info(">>>>>device library: mail requested (" + std::to_string(param.size()) + " characters)");
            break;
        case DeviceAction::kGotoMarketDetail:
            engine::Log::Info(">>>>>device library: store page of " + param + " (nothing opened on the desktop)");
            break;
        case DeviceAction::kSetClipText:
            // The one action here that changes state besides the call record; ClipboardText()
            // returns the latest text.
            clipboard_ = param;
            engine::Log::Info(">>>>>device library: clipboard set (" + std::to_string(param.size()) + " characters)");
            break;
        default:
            engine::Log::Info(">>>>>device library: action " + std::to_string(action) + " recorded");
            break;
    }
}

std::string DesktopDeviceLibrary::ReadyAnswer(const char* key) const { return YesNo(settings_.GetBool(key, false)); }

std::string DesktopDeviceLibrary::Answer(int action) const {
    const engine::DeviceFacts& facts = Facts();
    switch (action) {
        case DeviceAction::kGetPackageName:
            return facts.packageId;
        case DeviceAction::kCheckNetworkAvailable:
            return YesNo(facts.networkAvailable);
        case DeviceAction::kIsGaidGot:
            // Derived from the id itself, so this answer cannot disagree with kGetGaid: "N" goes
            // with an empty id.
            return YesNo(!facts.advertisingId.empty());
        case DeviceAction::kGetGaid:
            return facts.advertisingId;
        case DeviceAction::kGetAttributionId:
            return settings_.GetString("device_library.attribution_id", "");
        case DeviceAction::kGetUuid:
            return facts.uniqueId;
        case DeviceAction::kGetDeviceInfo:
            return facts.deviceInfo;
        case DeviceAction::kGetVersionCode:
            return settings_.GetString("device_library.version_code", kDefaultVersionCode);
        case DeviceAction::kGetVersionName:
            return settings_.GetString("device_library.version_name", kDefaultVersionName);
        case DeviceAction::kHasNotchInScreen:
            return YesNo(facts.notch);
        case DeviceAction::kGetTimeZone:
            return facts.timeZone;
        case DeviceAction::kGetLanguage:
            return facts.locale;
        case DeviceAction::kHouseHasRewarded:
            return ReadyAnswer("device_library.house_reward_ready");
        case DeviceAction::kSecondNetworkHasRewarded:
            return ReadyAnswer("device_library.second_network_reward_ready");
        case DeviceAction::kLeastOneHasRewarded:
            return ReadyAnswer("device_library.least_one_reward_ready");
        case DeviceAction::kSecondNetworkHasInterstitial:
            return ReadyAnswer("device_library.second_network_inters_ready");
        case DeviceAction::kHouseInterReady:
            return ReadyAnswer("device_library.house_inter_ready");
        case DeviceAction::kHouseInterBidding:
            return ReadyAnswer("device_library.house_inter_bidding");
        default:
            // The log line is what tells an unhandled action apart from a handled one whose answer
            // happens to be empty.
            engine::Log::Info(">>>>>device library: action " + std::to_string(action) + " has no answer");
            return "";
    }
}

}  // namespace platform
