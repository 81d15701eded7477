#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

class Toggle;

// Toggles of which at most one is on; with switch-off disallowed, clicking
// the one that is on leaves it on.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void CopySettings(const ToggleGroup& other) { allowSwitchOff_ = other.allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

private:
    friend class Toggle;
    void TurnOthersOff(Toggle& on);
    bool IsOnlyOneOn(const Toggle& toggle) const;

    std::vector<Handle<Toggle>> members_;
    bool allowSwitchOff_ = false;
};

// An on/off switch. A click flips it; its check graphic object is shown
// while it is on.
class Toggle : public PointerTarget {
public:
    bool IsOn() const { return isOn_; }
    // Sets the state (and tells the listeners when it changes).
    void SetIsOn(bool on);
    Signal<bool>& OnValueChanged() { return onValueChanged_; }

    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }
    // The object shown while on (a "check" child, say).
    void SetCheckObject(GameObject* check);

    void CopySettings(const Toggle& other);

    void Awake() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ShowCheck();

    bool isOn_ = false;
    Signal<bool> onValueChanged_;
    Handle<ToggleGroup> group_;
    ObjectLink check_;
};

}  // namespace engine::ui
