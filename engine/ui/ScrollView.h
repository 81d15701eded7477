#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

// A viewport (the object's own rectangle; give it a ClipMask to hide what
// lies outside) over a larger content child that the pointer drags. The
// content stays within its bounds (no elastic overshoot, no inertia).
// Normalised positions follow the usual rule: horizontal 0 = left edge shown,
// vertical 1 = top edge shown.
class ScrollView : public PointerTarget {
public:
    GameObject* Content() const { return content_.Get(); }
    void SetContent(GameObject* content);
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }

    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    Signal<>& OnBeginDragEvent() { return onBeginDrag_; }
    Signal<>& OnEndDragEvent() { return onEndDrag_; }
    Signal<>& OnValueChanged() { return onValueChanged_; }

    // Listeners stay with the original; a copy binds its own.
    void CopySettings(const ScrollView& other);

    void Awake() override;
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    // Moves the content by a distance in canvas units, kept within bounds.
    void MoveContent(Vec2 canvasDelta);

    ObjectLink content_;
    bool horizontal_ = false;
    bool vertical_ = true;
    Signal<> onBeginDrag_;
    Signal<> onEndDrag_;
    Signal<> onValueChanged_;
};

}  // namespace engine::ui
