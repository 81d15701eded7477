/*
 * Lets callers subscribe to several names or post without fetching the default centre themselves.
 */
#include "game/core/NotificationExtansion.h"

#include <utility>

#include "game/core/NotificationCenter.h"

namespace game {

void NotificationExtansion::AddObserver(engine::Component& observer, std::initializer_list<std::string_view> names) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // function again without end.
    AddObserver(observer, std::vector<std::string_view>(names));
}

void NotificationExtansion::AddObserver(engine::Component& observer, const std::vector<std::string_view>& names) {
    // Fetched before the loop, so even an empty list creates the centre if none exists.
    auto& center = NotificationCenter::DefaultCenter();
    for (std::string_view name : names) {
        center.AddObserver(observer, name);
    }
}

void NotificationExtansion::PostNotification(engine::Component* sender, std::string_view name, std::any data) {
    NotificationCenter::DefaultCenter().PostNotification(sender, name, std::move(data));
}

}  // namespace game
