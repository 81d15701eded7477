#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

// Turns one pointer (mouse or first finger) and the keyboard into widget
// events. Positions are canvas units, y up; times are seconds on the input
// clock (real time, so a paused game still answers the pointer).
//
// A press goes to the pointer target of the topmost hit (UiTree::HitTest); a
// target that is not interactive takes the press and does nothing with it,
// so nothing behind a visible widget is pressed through it. Moving past the
// drag distance hands the press to the nearest target above that drags (a
// scroll view under a row's button): the button is cancelled, no click. A
// release over the pressed target clicks it. A press anywhere but on the
// focused input field ends its edit.
class UiInput {
public:
    using CanvasList = std::function<std::vector<GameObject*>()>;

    explicit UiInput(CanvasList canvases);

    void PointerDown(Vec2 point, double now);
    void PointerMove(Vec2 point, double now);
    void PointerUp(Vec2 point, double now);
    // Once a frame: tells the pressed target how long it has been held.
    void Tick(double now);

    void TextInput(std::string_view utf8);
    void Key(UiKey key);

    bool IsPressing() const { return pressing_; }
    PointerTarget* Pressed() const { return pressed_.Get(); }
    // The target a press at that point would reach (it may not be interactive).
    PointerTarget* TargetAt(Vec2 point) const;
    std::vector<GameObject*> Canvases() const { return canvases_ ? canvases_() : std::vector<GameObject*>{}; }

    // Canvas units the pointer moves before a drag starts.
    void SetDragThreshold(float distance) { dragThreshold_ = distance; }

private:
    void BeginDrag(const PointerEvent& event);

    CanvasList canvases_;
    Handle<PointerTarget> pressed_;
    Handle<PointerTarget> dragCandidate_;
    Handle<PointerTarget> dragging_;
    bool pressing_ = false;
    bool dragged_ = false;
    Vec2 pressPoint_;
    Vec2 lastPoint_;
    double pressTime_ = 0;
    float dragThreshold_ = 12;
};

}  // namespace engine::ui
