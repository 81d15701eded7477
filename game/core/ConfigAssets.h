#pragma once

#include <vector>

namespace game {

// Design records packaged with the app (assets/config/*.json). Each lists its
// fields once for the tolerant JSON mapping of game/core/RecordFields.h.

// Global game parameters.
struct GlobleParamAsset {
    int OpenDice_Slots_Amount = 0;  // slot rounds, all time, before the dice board opens
    int MaxDiceAmount = 0;          // most dice a player can hold
    float Dice_Move_Speed = 0;      // seconds per field of the dice token

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("OpenDice_Slots_Amount", self.OpenDice_Slots_Amount);
        visit("MaxDiceAmount", self.MaxDiceAmount);
        visit("Dice_Move_Speed", self.Dice_Move_Speed);
    }
};

// Reel motion of the five-reel machine.
struct FiveReelSlotsAsset {
    int Before_speed = 0;
    int Before_offset = 0;
    int Moving_speed = 0;
    int Moving_roundAmount = 0;
    int Moving_roundAdd = 0;
    int Moving_roundExtra = 0;
    int Moving_speedDown = 0;
    int Moving_speedMin = 0;
    int After_speed = 0;
    int After_offset = 0;
    float Ended_delay_time = 0;         // seconds between the reels' end animations
    float Show_payline_blink_time = 0;  // seconds a pay line blinks

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("Before_speed", self.Before_speed);
        visit("Before_offset", self.Before_offset);
        visit("Moving_speed", self.Moving_speed);
        visit("Moving_roundAmount", self.Moving_roundAmount);
        visit("Moving_roundAdd", self.Moving_roundAdd);
        visit("Moving_roundExtra", self.Moving_roundExtra);
        visit("Moving_speedDown", self.Moving_speedDown);
        visit("Moving_speedMin", self.Moving_speedMin);
        visit("After_speed", self.After_speed);
        visit("After_offset", self.After_offset);
        visit("Ended_delay_time", self.Ended_delay_time);
        visit("Show_payline_blink_time", self.Show_payline_blink_time);
    }
};

// Reel motion of the one-reel machine.
struct OneReelSlotsAsset {
    int Before_speed = 0;
    int Before_offset = 0;
    int Moving_speed = 0;
    int Moving_roundAmount = 0;
    int After_speed = 0;
    int After_offset = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("Before_speed", self.Before_speed);
        visit("Before_offset", self.Before_offset);
        visit("Moving_speed", self.Moving_speed);
        visit("Moving_roundAmount", self.Moving_roundAmount);
        visit("After_speed", self.After_speed);
        visit("After_offset", self.After_offset);
    }
};

// A band of the day's round count from min to max (max below min: no upper
// bound) in which an interstitial plays every offset + 1 rounds.
struct IntervalCfg {
    int id = 0;
    int min = 0;
    int max = 0;
    int offset = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("min", self.min);
        visit("max", self.max);
        visit("offset", self.offset);
    }
};

// Interstitial pacing.
struct InterstitialAdAsset {
    std::vector<IntervalCfg> begin_firstDay;
    std::vector<IntervalCfg> begin_Other;
    std::vector<IntervalCfg> begin_Other_B;
    std::vector<IntervalCfg> begin_Organic;
    std::vector<IntervalCfg> end_firstDay;
    int online_minutes = 0;  // minutes in the background after which an interstitial is due

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("begin_firstDay", self.begin_firstDay);
        visit("begin_Other", self.begin_Other);
        visit("begin_Other_B", self.begin_Other_B);
        visit("begin_Organic", self.begin_Organic);
        visit("end_firstDay", self.end_firstDay);
        visit("online_minutes", self.online_minutes);
    }
};

}  // namespace game
