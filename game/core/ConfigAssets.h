#pragma once

#include "base/Record.h"

namespace game {

// Global game parameters (design table GlobleParam.json). The tables of the
// features live in their folders (game/slots/, game/ads/, ...) and register
// themselves with ConfigManager.
struct GlobleParamAsset {
    static constexpr const char* kTableFile = "GlobleParam.json";

    int OpenDice_Slots_Amount = 0;  // slot rounds, all time, before the dice board opens
    int MaxDiceAmount = 0;          // most dice a player can hold
    float Dice_Move_Speed = 0;      // seconds per field of the dice token

    REELHOUSE_RECORD(GlobleParamAsset, OpenDice_Slots_Amount, MaxDiceAmount, Dice_Move_Speed)
};

}  // namespace game
