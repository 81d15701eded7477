/*
 * Drives one press from start to end: PointerDown records the press and picks the click and drag
 * targets, PointerMove turns it into a drag once it has gone far enough, and PointerUp ends the
 * drag, then the press, then sends the click. Targets are held as handles and resolved at each
 * step, since a widget can be gone by the next event. Text and keys bypass the press state and go
 * straight to the focused InputField.
 */
#include "engine/ui/UiInput.h"

#include <cmath>

#include "engine/ui/UiTree.h"

namespace engine::ui {

UiInput::UiInput(CanvasList canvases) : canvases_(std::move(canvases)) {}

PointerTarget* UiInput::TargetAt(Vec2 point) const {
    return UiTree::TargetOf(UiTree::HitTest(Canvases(), point));
}

void UiInput::PointerDown(Vec2 point, double now) {
    if (pressing_) {
        PointerUp(lastPoint_, now);  // a lost release: finish the old press first
    }
    GameObject* hit = UiTree::HitTest(Canvases(), point);
    PointerTarget* target = UiTree::TargetOf(hit);
    InputField* focused = InputField::Focused();
    // The target is looked up from the hit object upwards, so a press on a child of the focused
    // field still counts as the field and keeps its edit.
    if (focused && target != focused) {
        focused->EndEdit();
    }
    pressing_ = true;
    dragged_ = false;
    pressPoint_ = point;
    lastPoint_ = point;
    pressTime_ = now;
    PointerTarget* dragTarget = UiTree::DragTargetOf(hit);
    // The nearest dragging target decides alone: if it is not interactive the candidate stays
    // empty, and no drag target further up is tried.
    dragCandidate_ = dragTarget && dragTarget->IsInteractive() ? dragTarget->GetHandle<PointerTarget>()
                                                               : Handle<PointerTarget>();
    pressed_ = target && target->IsInteractive() ? target->GetHandle<PointerTarget>() : Handle<PointerTarget>();
    if (PointerTarget* pressed = pressed_.Get()) {
        pressed->OnPointerDown({point, {}, now});
    }
}

void UiInput::BeginDrag(const PointerEvent& event) {
    PointerTarget* candidate = dragCandidate_.Get();
    if (!candidate) {
        return;
    }
    PointerTarget* pressed = pressed_.Get();
    // A target that drags itself keeps its press and later gets both OnEndDrag and OnPointerUp.
    // Any other pressed widget is cancelled and forgotten, so PointerUp has nothing left to click.
    if (pressed && pressed != candidate) {
        pressed->OnPointerCancel();
        pressed_ = {};
    }
    dragged_ = true;
    dragging_ = dragCandidate_;
    candidate->OnBeginDrag(event);
}

void UiInput::PointerMove(Vec2 point, double now) {
    Vec2 delta{point.x - lastPoint_.x, point.y - lastPoint_.y};
    lastPoint_ = point;
    if (!pressing_) {
        return;
    }
    PointerEvent event{point, delta, now};
    if (!dragging_) {
        float dx = point.x - pressPoint_.x;
        float dy = point.y - pressPoint_.y;
        // With the default distance of 12, a press at (0, 0) moved to (6, 8) has gone 10 and
        // waits; moved on to (9, 12) it has gone 15, and the first OnDrag gets the delta (9, 12).
        bool far = std::sqrt(dx * dx + dy * dy) >= dragThreshold_;
        // A slider follows the pointer at once; anything else waits for the distance.
        bool immediate = dragCandidate_ && dragCandidate_->DragsAtOnce();
        if (!far && !immediate) {
            return;
        }
        BeginDrag(event);
        // The whole way from the press point counts, not only this step.
        event.delta = {point.x - pressPoint_.x, point.y - pressPoint_.y};
    }
    if (PointerTarget* dragging = dragging_.Get()) {
        dragging->OnDrag(event);
    }
}

void UiInput::PointerUp(Vec2 point, double now) {
    if (!pressing_) {
        return;
    }
    // A release at a new point is played as a move first, so a drag gets its last step and a long
    // jump becomes a drag instead of a click.
    if (point.x != lastPoint_.x || point.y != lastPoint_.y) {
        PointerMove(point, now);
    }
    pressing_ = false;
    PointerEvent event{point, {}, now};
    if (PointerTarget* dragging = dragging_.Get()) {
        dragging->OnEndDrag(event);
    }
    dragging_ = {};
    dragCandidate_ = {};
    PointerTarget* pressed = pressed_.Get();
    // Cleared before the callbacks below, so Pressed() is already empty while they run.
    pressed_ = {};
    if (!pressed) {
        return;
    }
    // OnPointerUp may destroy the widget, so the handle is tested before the raw pointer is used
    // again.
    auto alive = pressed->GetHandle<PointerTarget>();
    bool inside = TargetAt(point) == pressed;
    pressed->OnPointerUp(event, inside);
    if (alive && inside && !dragged_ && pressed->IsInteractive()) {
        pressed->OnPointerClick(event);
    }
}

void UiInput::Tick(double now) {
    PointerTarget* pressed = pressed_.Get();
    if (!pressed) {
        return;
    }
    if (!pressed->IsActiveAndEnabled()) {
        // Its panel closed under the finger: the press ends without a click.
        pressed_ = {};
        // Only the pressed target is dropped. The press itself lasts until PointerUp, which then
        // finds no target to click.
        pressed->OnPointerCancel();
        return;
    }
    pressed->OnPointerHeld(now - pressTime_);
}

void UiInput::TextInput(std::string_view utf8) {
    if (InputField* field = InputField::Focused()) {
        field->InsertText(utf8);
    }
}

void UiInput::Key(UiKey key) {
    if (InputField* field = InputField::Focused()) {
        field->PressKey(key);
    }
}

}  // namespace engine::ui
