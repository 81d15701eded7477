#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reactions the server models ask of the screens and of other subsystems.
// Each calls its hook when one is set and otherwise logs what would have
// happened, so a headless client or a test sees which reaction was asked for.
namespace game::ModelReactions {

// The connection-lost dialog (ServerHooks::showConnectionLost).
void ShowConnectionLost();
// A notification on the default centre, without sender or data.
void PostNotification(std::string_view name);
// The slot machine being played (ServerHooks::currentSlotsType); 1 when no screen tells.
int CurrentSlotsType();
// The next pass-day time of the server clock; 0 (logged) without an APIManager.
std::int64_t PassDayTimestamp();

}  // namespace game::ModelReactions
