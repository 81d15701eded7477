#pragma once

#include "base/Record.h"

namespace game {

// Reel motion common to the three machines, in the phases of a spin: the
// wind-up before it, full speed, and the settle after the stop.
struct ReelMotion {
    int Before_speed = 0;
    int Before_offset = 0;
    int Moving_speed = 0;
    int Moving_roundAmount = 0;
    int After_speed = 0;
    int After_offset = 0;
    REELHOUSE_RECORD(ReelMotion, Before_speed, Before_offset, Moving_speed, Moving_roundAmount, After_speed,
                     After_offset)
};

// The slow-down phase and the end animations of the three-reel and five-reel
// machines (the one-reel machine stops without them).
struct ReelBraking : ReelMotion {
    int Moving_roundAdd = 0;
    int Moving_roundExtra = 0;
    int Moving_speedDown = 0;
    int Moving_speedMin = 0;
    float Ended_delay_time = 0;  // seconds per reel between end animations
    REELHOUSE_RECORD_EXTENDS(ReelBraking, ReelMotion, Moving_roundAdd, Moving_roundExtra, Moving_speedDown,
                             Moving_speedMin, Ended_delay_time)
};

// Reel motion of the five-reel machine (design table FiveReelSlots.json).
struct FiveReelSlotsAsset : ReelBraking {
    static constexpr const char* kTableFile = "FiveReelSlots.json";
    float Show_payline_blink_time = 0;  // seconds a pay line blinks
    REELHOUSE_RECORD_EXTENDS(FiveReelSlotsAsset, ReelBraking, Show_payline_blink_time)
};

// Reel motion of the one-reel machine (design table OneReelSlots.json).
struct OneReelSlotsAsset : ReelMotion {
    static constexpr const char* kTableFile = "OneReelSlots.json";
    REELHOUSE_RECORD_EXTENDS(OneReelSlotsAsset, ReelMotion)
};

}  // namespace game
