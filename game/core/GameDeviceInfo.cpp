/*
 * Keeps one process-wide set of device facts and hands them out by reference. The plain facts are
 * copied from the engine together, when one of their getters is first called. The advertising id
 * takes a separate path: InitIDFA asks for it, and OnIdfaAnswer stores the result and then runs
 * the hook. That hook must be set before the answer comes, as it is not run later for an answer
 * already received.
 */
#include "game/core/GameDeviceInfo.h"

#include <optional>

#include "engine/Device.h"
#include "game/core/Debuger.h"

namespace game {
namespace {

constexpr const char* kUnknownIdfa = "id_fa";

struct Facts {
    bool read = false;
    std::string udid;
    std::string deviceName;
    std::string systemVision;
    std::string bundleId;
    std::string platform;
    std::string language;
    std::string idfa = kUnknownIdfa;
    bool idfaEnabled = false;
    std::function<void()> onIdfaAnswered;
};

Facts& State() {
    static Facts facts;
    return facts;
}

Facts& ReadFacts() {
    Facts& state = State();
    // The flag, not an empty string, marks the facts as read, so a fact the engine leaves empty is
    // not fetched again on each call.
    if (!state.read) {
        const engine::DeviceFacts& device = engine::Device::Shared().Facts();
        state.udid = device.uniqueId;
        state.deviceName = device.model;
        state.systemVision = device.osText;
        state.bundleId = device.packageId;
        state.platform = device.platform;
        state.language = device.systemLanguage;
        state.read = true;
    }
    return state;
}

void OnIdfaAnswer(const std::optional<std::string>& answer) {
    Facts& state = State();
    Debuger::Log(">>>>>获取IDFA返回: " + answer.value_or(""));
    // A user who refused tracking answers without an id: the placeholder stays.
    if (answer && !answer->empty()) {
        state.idfa = *answer;
        state.idfaEnabled = true;
    } else {
        state.idfaEnabled = false;
    }
    // Runs after a refusal too, and last, so the hook already sees the new values through IDFA()
    // and idfaEnabled().
    if (state.onIdfaAnswered) {
        state.onIdfaAnswered();
    }
}

}  // namespace

const std::string& GameDeviceInfo::UDID() { return ReadFacts().udid; }
const std::string& GameDeviceInfo::DeviceName() { return ReadFacts().deviceName; }
const std::string& GameDeviceInfo::SystemVision() { return ReadFacts().systemVision; }
const std::string& GameDeviceInfo::BundleID() { return ReadFacts().bundleId; }
const std::string& GameDeviceInfo::Platform() { return ReadFacts().platform; }
const std::string& GameDeviceInfo::Language() { return ReadFacts().language; }
const std::string& GameDeviceInfo::IDFA() { return State().idfa; }
bool GameDeviceInfo::idfaEnabled() { return State().idfaEnabled; }

void GameDeviceInfo::InitIDFA() {
    Debuger::Log(">>>>>尝试获取IDFA");
    bool asked = engine::Device::Shared().RequestAdvertisingId(
        [](std::optional<std::string> answer) { OnIdfaAnswer(answer); });
    if (!asked) {
        Debuger::Log(">>>>>>>>获取IDFA失败！");
    }
}

void GameDeviceInfo::SetOnIDFAAnswered(std::function<void()> hook) { State().onIdfaAnswered = std::move(hook); }

void GameDeviceInfo::Reload() {
    // The hook is moved out first because assigning a fresh Facts would erase it. The engine is
    // not asked here; the cleared read flag makes the next getter do that.
    auto hook = std::move(State().onIdfaAnswered);
    State() = Facts{};
    State().onIdfaAnswered = std::move(hook);
}

}  // namespace game
