#pragma once

#include <vector>

#include "gameserver/economy/Economy.h"

// What the economy pays on average, as the operator reads it before changing
// the file: per queued result, per visit of a theme and per wheel spin. A
// chips or money amount is drawn evenly from [min, max], so its mean is the
// middle of the range.
namespace gameserver::ReturnPerVisit {

struct Expected {
    double chips = 0;
    double moneyCents = 0;
    double items = 0;  // spin items (wheel types 5..10)
};

// One result drawn from a reward mix (or from the wheel).
Expected PerResult(const std::vector<RewardChoice>& choices);

// One visit of a theme whose results come from its own mix: its rounds, one
// of which is its jackpot (in money) when the theme opened with an
// appointment, which it does by the theme's jackpot chance. The queue is
// shared, so a visit while other themes hold rounds draws from their mixes
// too, in proportion to the rounds each holds.
Expected Visit(const Economy& economy, int theme);

// The wheel spin that ends a visit (the first of a player's life free, the
// later ones by ad).
Expected WheelSpin(const Economy& economy);

// A new player's first visit as the economy plans it, and its wheel spin.
Expected FirstVisit(const Economy& economy);

}  // namespace gameserver::ReturnPerVisit
