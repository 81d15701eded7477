#pragma once

namespace game {

// The main machine's tuning; the top-bar ticker uses the two scroll limits.
struct SlotsAsset {
    float ScrollTime_lowerlimit = 0;  // seconds a ticker text scrolls, lower bound
    float ScrollTime_upperlimit = 0;  // ... upper bound
    float BigWin_limit = 0;           // win amount from which the big-win presentation plays
    float EpicWin_limit = 0;          // ... the epic-win presentation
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
    float Ended_delay_time = 0;  // seconds per reel between end animations
    int Spin_Extra_Frame = 0;
    int Spin_Move_FrameRate = 0;
    int Spin_MoveToStop_Frame = 0;
    int Spin_Min_FrameRate = 0;

    // Per-frame change of the frame time while a reel moves to its stop:
    // (1 / Spin_Move_FrameRate - 1 / Spin_Min_FrameRate) / Spin_MoveToStop_Frame.
    // A zero divisor (bad design data) gives 0, so the reel keeps its pace
    // instead of jumping to an infinite frame time.
    double SpinSDOffset() const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("ScrollTime_lowerlimit", self.ScrollTime_lowerlimit);
        visit("ScrollTime_upperlimit", self.ScrollTime_upperlimit);
        visit("BigWin_limit", self.BigWin_limit);
        visit("EpicWin_limit", self.EpicWin_limit);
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
        visit("Spin_Extra_Frame", self.Spin_Extra_Frame);
        visit("Spin_Move_FrameRate", self.Spin_Move_FrameRate);
        visit("Spin_MoveToStop_Frame", self.Spin_MoveToStop_Frame);
        visit("Spin_Min_FrameRate", self.Spin_Min_FrameRate);
    }
};

}  // namespace game
