#pragma once

#include <memory>

#include "base/Record.h"
#include "engine/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/core/PoolEnums.h"

namespace game {

// Base of the effect components: the pool the object goes back to and the one
// sequence of steps an effect plays at a time.
class BaseEffect : public engine::Component {
public:
    PoolEnums::PoolId poolId = PoolEnums::PoolId::None;
    // The scene state that layouts set and copies keep.
    REELHOUSE_FIELDS(poolId)

    virtual void Init() {}
    virtual void Play() {}
    // Returns the object to its pool (an object from no pool is only hidden).
    virtual void Kill();

    // The running step sequence, if any (tests and callers may look).
    bool IsSequencePlaying() const;

    void OnDestroy() override;

protected:
    // Stops the previous sequence and makes a new, empty one aimed at this object;
    // nullptr when no engine runs.
    engine::Sequence* BeginSequence();
    engine::Tweens* TweenManager() const;
    // Stops the running sequence without completing it.
    void StopSequence();

private:
    std::shared_ptr<engine::Sequence> sequence_;
};

}  // namespace game
