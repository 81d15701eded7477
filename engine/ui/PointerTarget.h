#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine::ui {

// A pointer event in canvas units (y up) at a time on the input clock.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;  // movement since the last event (drags)
    double time = 0;
};

// A widget that answers the pointer. The input system hands it a press when
// its object (or a child without a target of its own) is the topmost hit; a
// target that is not interactive still covers what lies below it.
class PointerTarget : public Component {
public:
    bool Interactable() const { return interactable_; }
    virtual void SetInteractable(bool interactable);
    // Interactable, active and enabled, and no alpha group above it locked.
    bool IsInteractive() const;

    virtual void OnPointerDown(const PointerEvent&) {}
    // After every down, wherever the pointer went; `inside` = released over this target.
    virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
    // Down and up on the same target, without a drag in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Each frame while pressed, with the time held so far.
    virtual void OnPointerHeld(double /*seconds*/) {}
    // The press was taken over by a drag; no click follows.
    virtual void OnPointerCancel() {}

    // Targets that move with the pointer (scroll views, sliders).
    virtual bool HandlesDrag() const { return false; }
    // Whether a drag starts with the first move (a slider) rather than past the drag distance.
    virtual bool DragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    virtual void OnInteractableChanged() {}

private:
    bool interactable_ = true;
};

}  // namespace engine::ui
