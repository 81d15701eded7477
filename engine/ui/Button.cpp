/*
 * Turns pointer events into a button's signals and its look. The events update pressed_ and the
 * long-press fields, and ApplyState derives the state from them, the interactable flag and the
 * alpha groups, then writes tint and override sprite to the target graphic. Handlers change the
 * fields first, repaint next and emit last, so a listener sees the button in its new state.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Button::SetTargetGraphic(Graphic* graphic) {
    // The old graphic goes back to a white tint, which multiplies to no change; otherwise it would
    // keep the last state's tint.
    if (Graphic* old = TargetGraphic()) {
        old->SetStateTint({1, 1, 1, 1});
    }
    target_.Set(graphic ? &graphic->Owner() : nullptr);
    ApplyState();
}

Graphic* Button::TargetGraphic() const {
    // A set link whose object is gone yields null; it does not fall back to the button's own
    // graphic.
    if (target_.IsSet()) {
        GameObject* object = target_.Get();
        return object ? object->GetComponent<Graphic>() : nullptr;
    }
    return Owner().GetComponent<Graphic>();
}

void Button::CopySettings(const Button& other) {
    SetInteractable(other.Interactable());
    longPressSeconds_ = other.longPressSeconds_;
    tints_ = other.tints_;
    for (int i = 0; i < 5; ++i) {
        stateSprites_[i] = other.stateSprites_[i];
    }
    target_.CopyFrom(other.target_, other.Owner());
}

void Button::Awake() {
    target_.Resolve(Owner());
    ApplyState();
}

void Button::SetStateSprite(State state, std::string atlas, std::string sprite) {
    if (state != State::Normal) {
        stateSprites_[static_cast<int>(state)] = {std::move(atlas), std::move(sprite)};
    }
    ApplyState();
}

Button::SpriteRef Button::StateSprite(State state) const { return stateSprites_[static_cast<int>(state)]; }

Button::State Button::CurrentState() const {
    // Checked first, so a button locked during a press shows as disabled although pressed_ is
    // still true.
    if (!Interactable() || !AlphaGroups::AllowsInteraction(Owner())) {
        return State::Disabled;
    }
    return pressed_ ? State::Pressed : State::Normal;
}

void Button::ApplyState() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) {
        return;
    }
    State state = CurrentState();
    graphic->SetStateTint(state == State::Pressed    ? tints_.pressed
                          : state == State::Disabled ? tints_.disabled
                                                     : tints_.normal);
    const SpriteRef& pressedSprite = stateSprites_[static_cast<int>(State::Pressed)];
    const SpriteRef& disabledSprite = stateSprites_[static_cast<int>(State::Disabled)];
    // With no state sprites at all, an override that other code put on the image is left alone.
    bool swaps = !pressedSprite.sprite.empty() || !disabledSprite.sprite.empty();
    if (auto* image = dynamic_cast<Image*>(graphic); image && swaps) {
        const SpriteRef* swap = state == State::Pressed    ? &pressedSprite
                                : state == State::Disabled ? &disabledSprite
                                                           : nullptr;
        if (swap && !swap->sprite.empty()) {
            image->SetOverrideSprite(swap->atlas, swap->sprite);
        } else {
            image->ClearOverrideSprite();
        }
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    heldSeconds_ = 0;
    longPressFired_ = false;
    ApplyState();
    onPress_.Emit();
}

void Button::OnPointerUp(const PointerEvent&, bool) {
    // After a cancel pressed_ is already false, so a press emits OnRelease only once.
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    ApplyState();
    onRelease_.Emit();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (longPressFired_) {
        return;
    }
    onClick_.Emit();
}

void Button::OnPointerHeld(double seconds) {
    heldSeconds_ = seconds;
    // With a limit of 0.5, reports of 0.3, 0.5 and 0.7 seconds fire once, at 0.5. The flag stays
    // set until the next press, which is how OnPointerClick knows to stay silent.
    if (pressed_ && !longPressFired_ && longPressSeconds_ > 0 && seconds >= longPressSeconds_) {
        longPressFired_ = true;
        onLongPress_.Emit();
    }
}

void Button::OnPointerCancel() {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    ApplyState();
    onRelease_.Emit();
}

}  // namespace engine::ui
