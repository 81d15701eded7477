#pragma once

#include "game/slots/ReelMotion.h"

namespace game {

// The main machine's tuning (design table Slots.json); the top-bar ticker uses
// the two scroll limits.
struct SlotsAsset : ReelBraking {
    static constexpr const char* kTableFile = "Slots.json";

    float ScrollTime_lowerlimit = 0;  // seconds a ticker text scrolls, lower bound
    float ScrollTime_upperlimit = 0;  // ... upper bound
    float BigWin_limit = 0;           // chips win from which the big-win presentation plays
    float EpicWin_limit = 0;          // money win from which the epic-win presentation plays
    int Spin_Extra_Frame = 0;         // the wheel: steps added to every spin (whole turns keep the stop sector)
    int Spin_Move_FrameRate = 0;      // ... steps per second at full speed
    int Spin_MoveToStop_Frame = 0;    // ... steps of the slow-down
    int Spin_Min_FrameRate = 0;       // ... steps per second at the end of the slow-down

    // Per-frame change of the frame time while a reel moves to its stop:
    // (1 / Spin_Move_FrameRate - 1 / Spin_Min_FrameRate) / Spin_MoveToStop_Frame.
    // A zero divisor (bad design data) gives 0, so the reel keeps its pace
    // instead of jumping to an infinite frame time.
    double SpinSDOffset() const;

    REELHOUSE_RECORD_EXTENDS(SlotsAsset, ReelBraking, ScrollTime_lowerlimit, ScrollTime_upperlimit, BigWin_limit,
                             EpicWin_limit, Spin_Extra_Frame, Spin_Move_FrameRate, Spin_MoveToStop_Frame,
                             Spin_Min_FrameRate)
};

}  // namespace game
