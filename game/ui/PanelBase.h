#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ui/LayerType.h"

namespace engine::ui {
class AlphaGroup;
}

namespace game {

class PanelBase;

// Emitted with a singleton panel that finished opening; every singleton panel
// of the family is connected (tied to itself) and closes when another opened.
using SingletonOpenCallbacks = engine::Signal<PanelBase&>;

// What LayerBase and SubUIBase share: a panel that exists from the start and
// is only moved into view and out of it. Closed, it is parked one screen
// width (plus 100) to the right of its place. How it stacks (LayerType) and
// how it moves (CloseType) come from the "panel" entry of its layout
// ({"layerType": "singleton", "closeType": "alpha"}) or are set before Init.
class PanelBase : public engine::Component {
public:
    static constexpr float kParkMargin = 100;

    LayerType layerType = LayerType::mutiple;
    CloseType closeType = CloseType::normal;
    float closeTime = 0.6f;
    float openTime = 0.6f;

    bool IsOpen() const { return isOpen_; }
    const engine::Vec3& InitPosition() const { return initPosition_; }
    int SiblingIndex() const { return siblingIndex_; }
    // A show or hide animation is running.
    bool IsOpening() const;
    bool IsClosing() const;

    // Takes the panel's home place and parks it; runs once, later calls do nothing.
    virtual void Init();
    bool IsInitialized() const { return initialized_; }
    virtual void CloseUI();
    virtual void OpenUI();
    // Another singleton panel opened: this one closes when it is open.
    void OnSingleTonOpenUI(PanelBase& panel);
    void DestroyMe();

    // The x of the parked (closed) place.
    float ParkedX() const;

protected:
    // The shared list of the panel family (one for LayerBase, one for SubUIBase).
    virtual SingletonOpenCallbacks& SingletonCallbacks() = 0;

    std::shared_ptr<engine::Tween> closeTwer;
    std::shared_ptr<engine::Tween> openTwer;
    engine::ui::AlphaGroup* alphaCanvas = nullptr;

private:
    void ReadLayoutSettings();
    void Park();
    void MoveToInitPosition();
    void SetAlpha(float alpha);
    void FinishOpen();
    void FinishClose();
    void StackOnOpen();
    void RestoreStackOnClose();
    static void KillTween(std::shared_ptr<engine::Tween>& tween);

    bool isOpen_ = false;
    bool initialized_ = false;
    engine::Vec3 initPosition_;
    int siblingIndex_ = 0;
};

}  // namespace game
