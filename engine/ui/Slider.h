#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

// A value between a minimum and a maximum, shown by a fill rectangle that
// stretches from the left edge and a handle that sits at the value. Pressing
// or dragging sets the value from the pointer's x when interactable.
class Slider : public PointerTarget {
public:
    float Value() const { return value_; }
    void SetValue(float value);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    Signal<float>& OnValueChanged() { return onValueChanged_; }

    void SetFillObject(GameObject* fill);
    void SetHandleObject(GameObject* handle);

    void CopySettings(const Slider& other);

    void Awake() override;
    void OnEnable() override { ShowValue(); }
    bool HandlesDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { SetFromPointer(event); }
    void OnDrag(const PointerEvent& event) override { SetFromPointer(event); }

private:
    float Clamp(float value) const;
    void SetFromPointer(const PointerEvent& event);
    void ShowValue();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    Signal<float> onValueChanged_;
    ObjectLink fill_;
    ObjectLink handle_;
};

}  // namespace engine::ui
