/*
 * Keeps a number within a range and mirrors it in the x anchors of a fill and a handle object.
 * Pointer input becomes a fraction of the slider's width, then a value through SetValue, which
 * clamps, redraws and signals. Range and rounding changes go through SetValue as well, so the
 * stored value is adjusted at once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectLayout.h"

namespace engine::ui {

float Slider::Clamp(float value) const {
    // Ordering the bounds allows a reversed range, which std::clamp would not accept.
    float clamped = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) {
    float next = Clamp(value);
    if (next == value_) {
        // Redrawn even when the value is unchanged, because SetRange relies on it: 5 moves from
        // fraction 0.5 to 0.25 when 0..10 becomes 0..20.
        ShowValue();
        return;
    }
    value_ = next;
    ShowValue();
    onValueChanged_.Emit(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    if (max_ == min_) {
        return 0;
    }
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f)); }

void Slider::SetFillObject(GameObject* fill) {
    fill_.Set(fill);
    ShowValue();
}

void Slider::SetHandleObject(GameObject* handle) {
    handle_.Set(handle);
    ShowValue();
}

void Slider::CopySettings(const Slider& other) {
    SetInteractable(other.Interactable());
    // Assigned directly, so copying emits no change signal.
    value_ = other.value_;
    min_ = other.min_;
    max_ = other.max_;
    wholeNumbers_ = other.wholeNumbers_;
    fill_.CopyFrom(other.fill_, other.Owner());
    handle_.CopyFrom(other.handle_, other.Owner());
}

void Slider::Awake() {
    fill_.Resolve(Owner());
    handle_.Resolve(Owner());
    ShowValue();
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!IsInteractive()) {
        return;
    }
    Rect rect = RectLayout::CanvasRect(Owner());
    if (rect.width <= 0) {
        return;
    }
    // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25.
    SetNormalizedValue((event.position.x - rect.x) / rect.width);
}

void Slider::ShowValue() {
    float fraction = NormalizedValue();
    if (GameObject* fill = fill_.Get()) {
        fill->Local().anchorMin.x = 0;
        fill->Local().anchorMax.x = fraction;
    }
    if (GameObject* handle = handle_.Get()) {
        handle->Local().anchorMin.x = fraction;
        handle->Local().anchorMax.x = fraction;
    }
}

}  // namespace engine::ui
