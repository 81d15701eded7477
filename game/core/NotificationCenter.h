#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/core/Notification.h"

namespace game {

// The in-process notification bus. Observers are components registered under
// notification names; posting a name calls, in registration order, the handler
// each observer has for it (see NotificationObserver). Observers destroyed in
// the meantime are dropped from the lists as they are met. Main thread only
// (other threads go through MainThread).
class NotificationCenter : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "Default Notification Center";

    // The one centre, made on first use on its own persistent object (under the
    // engine's persistent root, or a free-standing object when no engine runs).
    static NotificationCenter& DefaultCenter();

    void AddObserver(engine::Component& observer, std::string_view name);
    // The sender is accepted for symmetry with posting; it does not filter delivery.
    void AddObserver(engine::Component& observer, std::string_view name, engine::Component* sender);
    void RemoveObserver(engine::Component& observer, std::string_view name);

    void PostNotification(engine::Component* sender, std::string_view name);
    void PostNotification(engine::Component* sender, std::string_view name, std::any data);
    void PostNotification(const Notification& notification);

    void OnDestroy() override;

private:
    using ObserverList = std::vector<engine::Handle<engine::Component>>;

    std::map<std::string, ObserverList, std::less<>> notifications;
};

}  // namespace game
