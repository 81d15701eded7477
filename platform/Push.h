#pragma once

#include <functional>
#include <string>

namespace platform {

// The five push callbacks; each only reports a text.
struct PushCallbacks {
    std::function<void(const std::string&)> onOpened;
    std::function<void(const std::string&)> onReceived;
    std::function<void(const std::string&)> onInAppClicked;
    std::function<void(const std::string&)> onPermissionChanged;
    std::function<void(const std::string&)> onSubscriptionChanged;
};

// The push service: notifications to this device, addressed by the tags the
// game sets, once the player has granted the permission.
class Push {
public:
    // The notification permission status that means granted.
    static constexpr int kPermissionAuthorized = 2;

    virtual ~Push() = default;

    // The app key identifies the app to the service; it is never logged.
    virtual void Start(const std::string& appKey, PushCallbacks callbacks) = 0;
    virtual void SetSubscription(bool on) = 0;
    virtual void SendTag(const std::string& name, const std::string& value) = 0;

    // The permission status as the device reports it (kPermissionAuthorized: granted).
    virtual int NotificationPermission() const = 0;
    // Asks the player when the device has not been told yet; answer gets the status, possibly later.
    virtual void RequestNotificationPermission(const std::function<void(int status)>& answer) = 0;
};

}  // namespace platform
