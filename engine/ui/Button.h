#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

class Image;

// A pressable widget. OnPress and OnRelease frame every press; OnClick
// follows a release over the button; a press held for LongPressSeconds fires
// OnLongPress once instead of the click. While pressed or switched off, the
// target graphic (the object's own graphic unless set) is tinted, and its
// image may swap to a state sprite.
class Button : public PointerTarget {
public:
    // Highlighted and Selected belong to hover and keyboard focus, which a
    // single touch pointer does not have: their sprites are kept, never shown.
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    struct SpriteRef {
        std::string atlas;
        std::string sprite;
        friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
    };

    struct Transition {
        Color normal{1, 1, 1, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Signal<>& OnClick() { return onClick_; }
    Signal<>& OnPress() { return onPress_; }
    Signal<>& OnRelease() { return onRelease_; }
    Signal<>& OnLongPress() { return onLongPress_; }

    void SetInteractable(bool interactable) override { PointerTarget::SetInteractable(interactable); }

    // 0 = no long press (every release over the button clicks).
    double LongPressSeconds() const { return longPressSeconds_; }
    void SetLongPressSeconds(double seconds) { longPressSeconds_ = seconds; }
    bool IsPressed() const { return pressed_; }
    double HeldSeconds() const { return pressed_ ? heldSeconds_ : 0; }

    Transition& Tints() { return tints_; }
    void SetTargetGraphic(Graphic* graphic);
    Graphic* TargetGraphic() const;
    // Sprites the target image shows while pressed or disabled (empty = its own).
    void SetStateSprite(State state, std::string atlas, std::string sprite);
    SpriteRef StateSprite(State state) const;
    State CurrentState() const;

    // Listeners stay with the original; a copy binds its own.
    void CopySettings(const Button& other);

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    // Follows alpha groups that lock or unlock the button from above.
    void LateUpdate() override { ApplyState(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerHeld(double seconds) override;
    void OnPointerCancel() override;

protected:
    void OnInteractableChanged() override { ApplyState(); }

private:
    void ApplyState();

    Signal<> onClick_;
    Signal<> onPress_;
    Signal<> onRelease_;
    Signal<> onLongPress_;
    double longPressSeconds_ = 0;
    double heldSeconds_ = 0;
    bool pressed_ = false;
    bool longPressFired_ = false;
    Transition tints_;
    ObjectLink target_;  // empty: the object's own graphic
    // Indexed by State; Normal stays empty (the image's own sprite).
    SpriteRef stateSprites_[5];
};

}  // namespace engine::ui
