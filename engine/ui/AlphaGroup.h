#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine::ui {

// Fades and locks a whole subtree. Alpha multiplies down the tree through
// nested groups; a group that is not interactable makes every widget below it
// ignore the pointer (while still covering what lies underneath); a group that
// does not block raycasts lets the pointer through its whole subtree. A subtree
// whose alpha has reached 0 is neither drawn nor hit: a faded-out panel never
// swallows a press.
class AlphaGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

namespace AlphaGroups {

// The product of the alphas of the enabled groups on the object and above it.
float EffectiveAlpha(const GameObject& object);
// False when an enabled group on the object or above it is not interactable.
bool AllowsInteraction(const GameObject& object);

}  // namespace AlphaGroups

}  // namespace engine::ui
