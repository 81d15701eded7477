/*
 * Computes the slow-down's change of frame time per step; rates 60 and 10 over 50 steps give about
 * -0.00167.
 */
#include "game/slots/SlotsAsset.h"

namespace game {

double SlotsAsset::SpinSDOffset() const {
    if (Spin_Move_FrameRate == 0 || Spin_Min_FrameRate == 0 || Spin_MoveToStop_Frame == 0) {
        return 0;
    }
    return (1.0 / Spin_Move_FrameRate - 1.0 / Spin_Min_FrameRate) / Spin_MoveToStop_Frame;
}

}  // namespace game
