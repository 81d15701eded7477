#pragma once

namespace game {

// Something the player can press that can be switched off for a while
// (buttons). A widget that is also a component dies with its object, and
// delayed calls on it check that first.
class Interactable {
public:
    virtual ~Interactable() = default;
    virtual void SetInteractable(bool interactable) = 0;
};

}  // namespace game
