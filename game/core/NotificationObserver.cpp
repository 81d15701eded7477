/*
 * Maps notification names to callbacks for one listener. RegisterHandler fills the map, and
 * HandleNotification, called by the centre during a post, looks up the name and runs its callback.
 */
#include "game/core/NotificationObserver.h"

#include <utility>

namespace game {

void NotificationObserver::RegisterHandler(std::string name, Handler handler) {
    // Assignment replaces an earlier handler, so a name has at most one.
    handlers_[std::move(name)] = std::move(handler);
}

void NotificationObserver::RegisterHandler(std::string name, std::function<void()> handler) {
    // The wrapper itself is never empty, so an empty callback registered this way still counts as
    // handled and returns true.
    handlers_[std::move(name)] = [handler = std::move(handler)](const Notification&) {
        if (handler) {
            handler();
        }
    };
}

bool NotificationObserver::HasHandler(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

bool NotificationObserver::HandleNotification(const Notification& notification) const {
    auto it = handlers_.find(notification.name);
    if (it == handlers_.end() || !it->second) {
        return false;
    }
    // Copy: the handler may replace itself while it runs.
    Handler handler = it->second;
    handler(notification);
    return true;
}

}  // namespace game
