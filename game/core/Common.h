#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game::Common {

// The first direct child of parent with that name, or nullptr.
engine::GameObject* FindByName(const engine::GameObject& parent, std::string_view name);
// The direct children first, then each child's subtree in child order.
engine::GameObject* FindByNameInAllChildren(const engine::GameObject& parent, std::string_view name);

// A copy of the packaged object at path (see engine::Prefab): in the current
// scene, or as the last child of parent. nullptr (and a log line) when path is
// unknown or there is nowhere to put it.
engine::GameObject* CopyByPath(std::string_view path);
engine::GameObject* CopyByPath(std::string_view path, engine::GameObject& parent);
engine::GameObject* CopyByPath(std::string_view path, engine::Vec3 position, float rotationZ,
                               engine::GameObject& parent);

// Makes child a child of parent with local scale 1, no rotation and local
// position 0; with layerFollowParent it takes the parent's layer.
void AddChild(engine::GameObject& parent, engine::GameObject& child, bool layerFollowParent);
// A copy of path added to parent as AddChild does; nullptr when path is unknown.
engine::GameObject* InstantiateDump(std::string_view path, engine::GameObject& parent, bool layerFollowParent);

// The UTC moment that many seconds after 1970-01-01 00:00:00 UTC.
std::chrono::sys_seconds ConvertFromUnixTimestamp(std::int64_t seconds);
// Whole seconds since 1970-01-01 00:00:00 UTC, rounded down.
template <class Duration>
std::int64_t ConvertToUnixTimestamp(std::chrono::sys_time<Duration> time) {
    return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}
// True when the two moments fall on different calendar days (of their clock:
// UTC days for sys_time, local days for local_time).
template <class Clock, class Duration1, class Duration2>
bool CheckDateChange(std::chrono::time_point<Clock, Duration1> t1, std::chrono::time_point<Clock, Duration2> t2) {
    return std::chrono::floor<std::chrono::days>(t1) != std::chrono::floor<std::chrono::days>(t2);
}

}  // namespace game::Common
