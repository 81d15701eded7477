#pragma once

#include <functional>

namespace game {

struct SlotsAsset;

// Where the wheel's highlight is in its run.
enum class SpinMoveState {
    Idle = 0,       // waiting for a spin
    Move = 1,       // stepping at full speed
    SpeedDown = 2,  // each step a little slower, down to the minimum rate
    WaitEnd = 3,    // on the stop sector for one more step time
    End = 4,        // stopped; the panel pays the reward
};

// The wheel's highlight run, stepped by the per-frame update: total_frame
// steps, the last Spin_MoveToStop_Frame of them slowing from
// Spin_Move_FrameRate to Spin_Min_FrameRate steps per second, then one more
// step time on the stop sector. A frame's time left over after a step is
// carried into the next step and a long frame takes every step it covers,
// so the steps fall at the same moments of the run at any frame rate.
class SpinWheelMotion {
public:
    // Called with the new step count after each step (the highlight follows it).
    std::function<void(int position_index)> onStep;
    // Called once when the run reaches End.
    std::function<void()> onEnd;

    // Back to Idle on step 0.
    void Reset();
    // Starts a run of end_index + Spin_Extra_Frame steps at the settings' rates.
    void Start(int end_index, const SlotsAsset& settings);
    // The engine's frame of dt seconds.
    void Advance(double dt);
    // Stops a run at once, on End (nothing is called).
    void ForceEnd() { moveState = SpinMoveState::End; }

    SpinMoveState State() const { return moveState; }
    int PositionIndex() const { return position_index; }
    int TotalFrame() const { return total_frame; }
    double CurrentSpeed() const { return current_speed; }
    // Seconds of the run so far, on the run's own clock.
    double RunTime() const { return runTime_; }
    // The moment of the run at which the last step fell (0 before the first).
    double LastStepTime() const { return lastStepTime_; }
    // The sector the run stops on in a ring of that many sectors.
    int StopSector(int sectors) const;

private:
    void TakeStep();
    void AfterStep();

    int total_frame = 0;         // steps of the run
    double current_speed = 0;    // seconds per step
    double move_timer = 0;       // seconds to the next step
    int position_index = 0;      // steps taken
    SpinMoveState moveState = SpinMoveState::Idle;
    int stopFrames_ = 0;         // steps of the slow-down
    double speedStep_ = 0;       // change of the step time per slow-down step
    double runTime_ = 0;         // seconds since the start, on the run's own clock
    double lastStepTime_ = 0;
};

}  // namespace game
