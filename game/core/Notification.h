#pragma once

#include <any>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

// One message of the notification bus: who sent it, its name and an optional payload.
struct Notification {
    engine::Handle<engine::Component> sender;
    std::string name;
    std::any data;

    Notification() = default;
    Notification(engine::Component* from, std::string notificationName, std::any payload = {})
        : sender(from ? from->GetHandle() : engine::Handle<engine::Component>{}),
          name(std::move(notificationName)),
          data(std::move(payload)) {}

    // The payload as T, or nullptr when it is empty or of another type.
    template <class T>
    const T* DataAs() const {
        return std::any_cast<T>(&data);
    }
};

}  // namespace game
