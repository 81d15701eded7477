/*
 * Turns frame times into the steps, slow-down and stop of the wheel's highlight. Start fixes the
 * number of steps and the first step time; Advance then spends each frame's seconds, and TakeStep
 * and AfterStep move the position and set the wait for the next step. Advance does nothing in Idle
 * or End. Both callbacks run inside Advance, after the state has changed.
 */
#include "game/slots/SpinWheelMotion.h"

#include <algorithm>

#include "game/core/Debuger.h"
#include "game/slots/SlotsAsset.h"

namespace game {
namespace {

// Wheel settings a run can use: rates of at least one step per second and no
// negative step counts. Bad design data is logged and the run goes on.
SlotsAsset UsableSettings(const SlotsAsset& settings) {
    // Start divides by the move rate, so a rate of 0 must not get through.
    SlotsAsset usable = settings;
    usable.Spin_Move_FrameRate = std::max(1, settings.Spin_Move_FrameRate);
    usable.Spin_Min_FrameRate = std::max(1, settings.Spin_Min_FrameRate);
    usable.Spin_MoveToStop_Frame = std::max(0, settings.Spin_MoveToStop_Frame);
    usable.Spin_Extra_Frame = std::max(0, settings.Spin_Extra_Frame);
    if (usable.Spin_Move_FrameRate != settings.Spin_Move_FrameRate ||
        usable.Spin_Min_FrameRate != settings.Spin_Min_FrameRate ||
        usable.Spin_MoveToStop_Frame != settings.Spin_MoveToStop_Frame ||
        usable.Spin_Extra_Frame != settings.Spin_Extra_Frame) {
        Debuger::LogError(">>>>>wheel settings out of range (rates below 1 or negative steps): clamped");
    }
    return usable;
}

}  // namespace

void SpinWheelMotion::Reset() {
    moveState = SpinMoveState::Idle;
    position_index = 0;
    total_frame = 0;
    move_timer = 0;
    runTime_ = 0;
    lastStepTime_ = 0;
}

void SpinWheelMotion::Start(int end_index, const SlotsAsset& settings) {
    const SlotsAsset usable = UsableSettings(settings);
    Reset();
    // With end_index 4 and 24 extra steps the run has 28 steps; a ring of 8 sectors then stops on
    // 28 % 8 = 4.
    total_frame = std::max(0, end_index) + usable.Spin_Extra_Frame;
    stopFrames_ = usable.Spin_MoveToStop_Frame;
    speedStep_ = -usable.SpinSDOffset();
    current_speed = 1.0 / usable.Spin_Move_FrameRate;
    move_timer = current_speed;
    // A run without steps still waits one step time, so onEnd comes from Advance and not from
    // inside Start.
    moveState = total_frame > 0 ? SpinMoveState::Move : SpinMoveState::WaitEnd;
}

void SpinWheelMotion::Advance(double dt) {
    double left = std::max(0.0, dt);
    while (moveState == SpinMoveState::Move || moveState == SpinMoveState::SpeedDown ||
           moveState == SpinMoveState::WaitEnd) {
        // At a steady 0.05 s per step, a first frame of 0.12 s takes two steps and leaves 0.03 s
        // on the timer.
        if (move_timer > left) {
            move_timer -= left;
            runTime_ += left;
            return;
        }
        left -= move_timer;
        runTime_ += move_timer;
        move_timer = 0;
        if (moveState == SpinMoveState::WaitEnd) {
            moveState = SpinMoveState::End;
            if (onEnd) {
                onEnd();
            }
            return;
        }
        TakeStep();
    }
}

void SpinWheelMotion::TakeStep() {
    ++position_index;
    lastStepTime_ = runTime_;
    AfterStep();
    if (onStep) {
        onStep(position_index);
    }
}

void SpinWheelMotion::AfterStep() {
    if (position_index >= total_frame) {
        // On the stop sector: one more step time before the end.
        move_timer = current_speed;
        moveState = SpinMoveState::WaitEnd;
        return;
    }
    // With 20 steps and 5 stop frames, step 15 enters SpeedDown at the old step time, steps 16 to
    // 19 each change it, and step 20 goes to WaitEnd.
    if (moveState == SpinMoveState::SpeedDown) {
        current_speed += speedStep_;
    } else if (position_index >= total_frame - stopFrames_) {
        moveState = SpinMoveState::SpeedDown;
    }
    move_timer = current_speed;
}

int SpinWheelMotion::StopSector(int sectors) const { return sectors > 0 ? total_frame % sectors : 0; }

}  // namespace game
