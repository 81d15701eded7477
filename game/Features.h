#pragma once

#include "game/FeatureRegistry.h"

namespace game {

// Every feature of the game, registered once (game/Features.cpp holds the list).
const FeatureRegistry& Features();

}  // namespace game
