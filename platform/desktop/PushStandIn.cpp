/*
 * Keeps push tags in a map and mirrors them to a JSON file. The constructor loads what an earlier
 * run left, and each SendTag writes the whole map again. Subscription changes are reported through
 * the callbacks given to Start, so a change made before Start is stored but reaches no one.
 */
#include "platform/desktop/PushStandIn.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/FileUtil.h"
#include "base/JsonDump.h"
#include "engine/Log.h"

namespace platform {

std::filesystem::path PushStandIn::TagFileIn(const std::filesystem::path& dataDir) {
    return dataDir.empty() ? std::filesystem::path() : dataDir / "push_tags.json";
}

PushStandIn::PushStandIn(std::filesystem::path tagFile) : tagFile_(std::move(tagFile)) {
    if (tagFile_.empty()) {
        return;
    }
    std::ifstream in(tagFile_);
    if (!in) {
        return;  // no tags kept yet
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error(">>>>>push tag file is not a JSON object, ignored: " + tagFile_.string());
        return;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        // Entries that are not strings are skipped, and the next save drops them from the file
        // because it writes only tags_.
        if (it.value().is_string()) {
            tags_[it.key()] = it.value().get<std::string>();
        }
    }
}

void PushStandIn::Start(const std::string& appKey, PushCallbacks callbacks) {
    engine::Log::Info(std::string(">>>>>push start, app key ") + (appKey.empty() ? "missing" : "given"));
    // A repeated Start replaces the earlier callbacks and is counted again.
    callbacks_ = std::move(callbacks);
    started_ = true;
    ++startCount_;
}

void PushStandIn::SetSubscription(bool on) {
    // Set before the callback runs, so a callback that asks Subscribed() sees the new state. The
    // callback fires even when the value did not change.
    subscribed_ = on;
    if (callbacks_.onSubscriptionChanged) {
        callbacks_.onSubscriptionChanged(on ? "subscribed" : "unsubscribed");
    }
}

void PushStandIn::SendTag(const std::string& name, const std::string& value) {
    tags_[name] = value;
    SaveTags();
}

void PushStandIn::RequestNotificationPermission(const std::function<void(int status)>& answer) {
    if (answer) {
        answer(NotificationPermission());
    }
}

void PushStandIn::SaveTags() const {
    if (tagFile_.empty()) {
        return;
    }
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [name, value] : tags_) {
        all[name] = value;
    }
    // A failed write is only logged: the tags stay in memory, and the next SendTag tries to write
    // them all again.
    if (!base::WriteFileAtomically(tagFile_, base::DumpJson(all, 2) + "\n", 0600)) {
        engine::Log::Error(">>>>>push tag file could not be written: " + tagFile_.string());
    }
}

}  // namespace platform
