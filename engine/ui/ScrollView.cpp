/*
 * Moves a content object under the view's own rectangle, by drag or by normalised position. OnDrag
 * and both position setters end in MoveContent, which limits the move per axis, converts it to the
 * parent's units and signals a change. Positions are not stored: the getters work them out from
 * the current canvas rectangles, so they follow any layout change. Content comes from a link that
 * Awake resolves, or from a child found by name.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/ui/RectLayout.h"

namespace engine::ui {
namespace {

// The range [low, high] of content moves along one axis that keep the
// viewport covered (or the content's leading edge in place when it is smaller).
void ClampAxis(float& delta, float contentLow, float contentHigh, float viewLow, float viewHigh, bool leadingLow) {
    float contentSize = contentHigh - contentLow;
    float viewSize = viewHigh - viewLow;
    float low;
    float high;
    // This test also keeps std::clamp valid below: once content is larger than the view, low is
    // less than high.
    if (contentSize <= viewSize) {
        // Nothing to scroll: the content's leading edge sits on the viewport's.
        float target = leadingLow ? viewLow - contentLow : viewHigh - contentHigh;
        low = high = target;
    } else {
        // With a view of 0..100 and content at 0..300, low is 100 - 300 = -200 and high is 0, so
        // content may only move back.
        low = viewHigh - contentHigh;  // content's far edge reaches the view's far edge
        high = viewLow - contentLow;
    }
    delta = std::clamp(delta, low, high);
}

}  // namespace

void ScrollView::CopySettings(const ScrollView& other) {
    SetInteractable(other.Interactable());
    horizontal_ = other.horizontal_;
    vertical_ = other.vertical_;
    content_.CopyFrom(other.content_, other.Owner());
}

void ScrollView::Awake() {
    content_.Resolve(Owner());
    // The lookup by name is only a fallback, so a link that is already set wins.
    if (!content_.IsSet()) {
        GameObject* content = Owner().FindPath("viewport/content");
        SetContent(content ? content : Owner().FindChild("content"));
    }
}

void ScrollView::SetContent(GameObject* content) {
    content_.Set(content);
}

void ScrollView::MoveContent(Vec2 canvasDelta) {
    GameObject* content = Content();
    if (!content || !content->Parent()) {
        return;
    }
    Rect view = RectLayout::CanvasRect(Owner());
    Rect area = RectLayout::CanvasRect(*content);
    float dx = horizontal_ ? canvasDelta.x : 0;
    float dy = vertical_ ? canvasDelta.y : 0;
    // A switched-off axis skips the clamp too, since clamping can turn a zero delta into a
    // correction.
    if (horizontal_) {
        ClampAxis(dx, area.x, area.Right(), view.x, view.Right(), true);
    }
    if (vertical_) {
        ClampAxis(dy, area.y, area.Top(), view.y, view.Top(), false);
    }
    // The deltas are in canvas units but anchoredPosition is scaled by the parent: at scale 2, a
    // 10 unit move adds 5. A zero scale counts as 1 to avoid dividing by zero.
    Placement parent = RectLayout::PlacementOf(*content->Parent());
    float sx = parent.scale.x == 0 ? 1 : parent.scale.x;
    float sy = parent.scale.y == 0 ? 1 : parent.scale.y;
    content->Local().anchoredPosition.x += dx / sx;
    content->Local().anchoredPosition.y += dy / sy;
    // Tested after clamping, so dragging against an edge emits nothing.
    if (dx != 0 || dy != 0) {
        onValueChanged_.Emit();
    }
}

float ScrollView::HorizontalNormalizedPosition() const {
    GameObject* content = Content();
    if (!content) {
        return 0;
    }
    Rect view = RectLayout::CanvasRect(Owner());
    Rect area = RectLayout::CanvasRect(*content);
    float range = area.width - view.width;
    return range <= 0 ? 0 : std::clamp((view.x - area.x) / range, 0.0f, 1.0f);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    GameObject* content = Content();
    if (!content) {
        return;
    }
    Rect view = RectLayout::CanvasRect(Owner());
    Rect area = RectLayout::CanvasRect(*content);
    float range = std::max(0.0f, area.width - view.width);
    float wantX = view.x - std::clamp(position, 0.0f, 1.0f) * range;
    // MoveContent drops movement on a disabled axis, so the axis is enabled for this call and then
    // restored.
    bool saved = horizontal_;
    horizontal_ = true;
    MoveContent({wantX - area.x, 0});
    horizontal_ = saved;
}

float ScrollView::VerticalNormalizedPosition() const {
    GameObject* content = Content();
    if (!content) {
        return 1;
    }
    Rect view = RectLayout::CanvasRect(Owner());
    Rect area = RectLayout::CanvasRect(*content);
    float range = area.height - view.height;
    // With a range of 200 and the content's top 50 above the view's, this gives 1 - 50 / 200 =
    // 0.75.
    return range <= 0 ? 1 : std::clamp(1 - (area.Top() - view.Top()) / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    GameObject* content = Content();
    if (!content) {
        return;
    }
    Rect view = RectLayout::CanvasRect(Owner());
    Rect area = RectLayout::CanvasRect(*content);
    float range = std::max(0.0f, area.height - view.height);
    float wantTop = view.Top() + (1 - std::clamp(position, 0.0f, 1.0f)) * range;
    bool saved = vertical_;
    vertical_ = true;
    MoveContent({0, wantTop - area.Top()});
    vertical_ = saved;
}

void ScrollView::OnBeginDrag(const PointerEvent&) { onBeginDrag_.Emit(); }

void ScrollView::OnDrag(const PointerEvent& event) {
    if (IsInteractive()) {
        MoveContent(event.delta);
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) { onEndDrag_.Emit(); }

}  // namespace engine::ui
