#pragma once

#include <string>

namespace game::StorePage {

// Sends the player to the game's store page through the device library (which
// only logs it on the desktop).
void Open(const std::string& storeUrl);

}  // namespace game::StorePage
