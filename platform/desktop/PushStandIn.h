#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/Push.h"

namespace engine {
class Settings;
}

namespace platform {

// The push service on the desktop: tags are kept in memory and in a JSON file
// (one object of name to value) that survives restarts; the notification
// permission is always granted (status 2) and answered at once.
class PushStandIn final : public Push {
public:
    // The tag file is dataDir/push_tags.json; empty keeps the tags in memory only.
    static std::filesystem::path TagFileIn(const std::filesystem::path& dataDir);

    // Reads the tags kept by an earlier run; a file that is not a JSON object is logged and ignored.
    explicit PushStandIn(std::filesystem::path tagFile = {});

    void Start(const std::string& appKey, PushCallbacks callbacks) override;
    bool Started() const { return started_; }
    int StartCount() const { return startCount_; }
    void SetSubscription(bool on) override;
    bool Subscribed() const { return subscribed_; }
    void SendTag(const std::string& name, const std::string& value) override;
    const std::map<std::string, std::string>& Tags() const { return tags_; }

    int NotificationPermission() const override { return kPermissionAuthorized; }
    // Calls answer at once with the permission status.
    void RequestNotificationPermission(const std::function<void(int status)>& answer) override;

private:
    void SaveTags() const;

    std::filesystem::path tagFile_;
    std::map<std::string, std::string> tags_;
    PushCallbacks callbacks_;
    bool started_ = false;
    bool subscribed_ = false;
    int startCount_ = 0;
};

}  // namespace platform
