#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Settings;
}

namespace platform {

// The five push callbacks; each only reports a text.
struct PushCallbacks {
    std::function<void(const std::string&)> onOpened;
    std::function<void(const std::string&)> onReceived;
    std::function<void(const std::string&)> onInAppClicked;
    std::function<void(const std::string&)> onPermissionChanged;
    std::function<void(const std::string&)> onSubscriptionChanged;
};

// The push service on the desktop: tags are kept in memory and in a JSON file
// (one object of name to value) that survives restarts; the notification
// permission is always granted (status 2) and answered at once.
class PushStandIn {
public:
    static constexpr int kPermissionAuthorized = 2;

    // The tag file is dataDir/push_tags.json; empty keeps the tags in memory only.
    static std::filesystem::path TagFileIn(const std::filesystem::path& dataDir);

    // Reads the tags kept by an earlier run; a file that is not a JSON object is logged and ignored.
    explicit PushStandIn(std::filesystem::path tagFile = {});

    void Start(const std::string& appKey, PushCallbacks callbacks);
    bool Started() const { return started_; }
    int StartCount() const { return startCount_; }
    void SetSubscription(bool on);
    bool Subscribed() const { return subscribed_; }
    void SendTag(const std::string& name, const std::string& value);
    const std::map<std::string, std::string>& Tags() const { return tags_; }

    int NotificationPermission() const { return kPermissionAuthorized; }
    // Calls answer at once with the permission status.
    void RequestNotificationPermission(const std::function<void(int status)>& answer);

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
