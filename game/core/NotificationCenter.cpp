/*
 * Delivers named notifications to registered components through one lazily made default centre.
 * AddObserver files a handle under a name, and PostNotification looks that name up and passes the
 * message to each live observer's NotificationObserver side, synchronously, before it returns.
 * Handles rather than pointers are stored, so a destroyed observer reads as null and is swept out
 * after a delivery that met it. The map and the default handle have no lock, so calls must stay on
 * one thread.
 */
#include "game/core/NotificationCenter.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/Debuger.h"
#include "game/core/NotificationObserver.h"

namespace game {
namespace {

// A handle, so that once the centre is gone it reads as null and DefaultCenter makes a new one
// instead of returning a dangling reference.
engine::Handle<NotificationCenter> g_defaultCenter;
// Holds the centre's object while no engine runs.
std::unique_ptr<engine::GameObject> g_freeStandingObject;

// A centre made before the engine started moves under its persistent root, so
// its registrations stay valid and it lives as long as the engine's objects.
void AdoptFreeStandingCenter(engine::Engine& engine) {
    // The move below empties the pointer, so adoption happens once and later calls do nothing
    // here.
    if (g_freeStandingObject) {
        engine.PersistentRoot().AdoptChild(std::move(g_freeStandingObject));
    }
}

}  // namespace

NotificationCenter& NotificationCenter::DefaultCenter() {
    engine::Engine* engine = engine::Engine::Current();
    if (NotificationCenter* existing = g_defaultCenter.Get()) {
        // Adoption is not triggered by the engine starting: it waits for the first DefaultCenter
        // call made while an engine runs.
        if (engine) {
            AdoptFreeStandingCenter(*engine);
        }
        return *existing;
    }
    engine::GameObject* object = nullptr;
    if (engine) {
        object = &engine->PersistentRoot().CreateChild(std::string(kObjectName));
    } else {
        g_freeStandingObject = std::make_unique<engine::GameObject>(std::string(kObjectName));
        object = g_freeStandingObject.get();
    }
    auto& center = object->AddComponent<NotificationCenter>();
    g_defaultCenter = center.GetHandle<NotificationCenter>();
    return center;
}

void NotificationCenter::OnDestroy() {
    // Only the current default clears the handle; another instance being destroyed must leave it
    // alone.
    if (g_defaultCenter.Get() == this) {
        g_defaultCenter = {};
    }
}

void NotificationCenter::AddObserver(engine::Component& observer, std::string_view name) {
    if (name.empty()) {
        Debuger::Log(">>>>>Null name specified for notification in AddObserver.");
        return;
    }
    // The map's transparent comparison lets a string_view be looked up directly; an owned string
    // is built only when the name is new.
    auto list = notifications.find(name);
    if (list == notifications.end()) {
        list = notifications.emplace(std::string(name), ObserverList{}).first;
    }
    // A dead handle reads as nullptr, so a new component at a reused address is not mistaken for it.
    bool present = std::any_of(list->second.begin(), list->second.end(),
                               [&](const auto& handle) { return handle.Get() == &observer; });
    // Registering twice under one name would otherwise deliver each post twice, and
    // RemoveObserver, which erases a single entry, would leave one behind.
    if (!present) {
        list->second.push_back(observer.GetHandle());
    }
}

void NotificationCenter::AddObserver(engine::Component& observer, std::string_view name, engine::Component*) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component& observer, std::string_view name) {
    auto list = notifications.find(name);
    if (list == notifications.end()) {
        return;
    }
    auto& observers = list->second;
    auto it = std::find_if(observers.begin(), observers.end(),
                           [&](const auto& handle) { return handle.Get() == &observer; });
    if (it != observers.end()) {
        observers.erase(it);
    }
    // Dropping the empty list means a later post of this name takes the "not found" path and is
    // logged.
    if (observers.empty()) {
        notifications.erase(list);
    }
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name) {
    PostNotification(Notification(sender, std::string(name)));
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name, std::any data) {
    PostNotification(Notification(sender, std::string(name), std::move(data)));
}

void NotificationCenter::PostNotification(const Notification& notification) {
    if (notification.name.empty()) {
        Debuger::Log(">>>>>Null name sent to PostNotification.");
        return;
    }
    auto list = notifications.find(notification.name);
    if (list == notifications.end()) {
        Debuger::Log(">>>>>Notify list not found in PostNotification. " + notification.name);
        return;
    }
    // Handlers may register, remove or post while we deliver: walk a copy.
    const ObserverList observers = list->second;
    bool anyDestroyed = false;
    // With observers A and B, if A's handler removes B, B still gets this message because the copy
    // lists it; if A's handler adds C, C first hears the next post.
    for (const auto& handle : observers) {
        engine::Component* observer = handle.Get();
        if (!observer) {
            anyDestroyed = true;
            continue;
        }
        // Registration accepts a plain component, but one that is not also a NotificationObserver
        // is passed over silently.
        if (auto* receiver = dynamic_cast<NotificationObserver*>(observer)) {
            receiver->HandleNotification(notification);
        }
    }
    if (anyDestroyed) {
        // Look the list up again: a handler may have dropped it.
        list = notifications.find(notification.name);
        if (list != notifications.end()) {
            auto& current = list->second;
            // Only dead handles go, so observers added by handlers during the delivery stay and
            // the order of the rest is kept.
            current.erase(std::remove_if(current.begin(), current.end(), [](const auto& h) { return !h; }),
                          current.end());
        }
    }
}

}  // namespace game
