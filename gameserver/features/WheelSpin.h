#pragma once

#include <optional>

#include "gameserver/player/PlayerState.h"

// The spin wheel that ends every slot visit, on the server's side.
namespace gameserver::WheelSpin {

// Pays the head of the player's wheel queue and takes it off: money and
// chips to the balance, a spin item (types 5..10) into the items, a fruit
// (type 30, the amount its number) into the collection in fruit group B.
// Counts the spin in total_play_span. Gives the result paid; nothing when
// the queue is empty.
std::optional<RewardEntry> PayHead(PlayerState& state);

}  // namespace gameserver::WheelSpin
