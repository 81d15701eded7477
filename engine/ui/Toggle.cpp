/*
 * Flips an on/off state by click and keeps at most one toggle of a group on when a member switches
 * on. SetIsOn asks the group to turn the others off, which calls back into SetIsOn with false;
 * that path does not reach the group again, so the calls end there.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void ToggleGroup::TurnOthersOff(Toggle& on) {
    std::erase_if(members_, [](const Handle<Toggle>& member) { return !member; });
    // Iterates over a copy because SetIsOn runs listeners, and one that calls SetGroup could grow
    // members_ during the loop.
    auto members = members_;
    for (auto& member : members) {
        if (Toggle* toggle = member.Get(); toggle && toggle != &on && toggle->IsOn()) {
            toggle->SetIsOn(false);
        }
    }
}

bool ToggleGroup::IsOnlyOneOn(const Toggle& toggle) const {
    return std::none_of(members_.begin(), members_.end(), [&](const Handle<Toggle>& member) {
        const Toggle* other = member.Get();
        return other && other != &toggle && other->IsOn();
    });
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) {
        return;
    }
    // Set before the group acts, so listeners of the other toggles already see this one on.
    isOn_ = on;
    if (on) {
        if (ToggleGroup* group = Group()) {
            group->TurnOthersOff(*this);
        }
    }
    ShowCheck();
    onValueChanged_.Emit(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    group_ = group ? group->GetHandle<ToggleGroup>() : Handle<ToggleGroup>();
    if (group) {
        group->members_.push_back(GetHandle<Toggle>());
        if (isOn_) {
            group->TurnOthersOff(*this);
        }
    }
}

void Toggle::SetCheckObject(GameObject* check) {
    check_.Set(check);
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (GameObject* check = check_.Get()) {
        check->SetActive(isOn_);
    }
}

void Toggle::CopySettings(const Toggle& other) {
    SetInteractable(other.Interactable());
    isOn_ = other.isOn_;
    check_.CopyFrom(other.check_, other.Owner());
    SetGroup(other.Group());
}

void Toggle::Awake() {
    check_.Resolve(Owner());
    ShowCheck();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    ToggleGroup* group = Group();
    // Blocks only clicks; code can still switch the last toggle off through SetIsOn.
    if (isOn_ && group && !group->AllowSwitchOff() && group->IsOnlyOneOn(*this)) {
        return;
    }
    SetIsOn(!isOn_);
}

}  // namespace engine::ui
