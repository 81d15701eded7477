#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/core/Notification.h"

namespace game {

// Mixed into a component that listens on the notification bus: it names the
// handler for each notification it wants, instead of a method found by name.
// A notification without a handler here is ignored.
class NotificationObserver {
public:
    using Handler = std::function<void(const Notification&)>;

    virtual ~NotificationObserver() = default;

    void RegisterHandler(std::string name, Handler handler);
    void RegisterHandler(std::string name, std::function<void()> handler);

    bool HasHandler(std::string_view name) const;
    // Runs the handler for the notification's name; false when there is none.
    bool HandleNotification(const Notification& notification) const;

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace game
