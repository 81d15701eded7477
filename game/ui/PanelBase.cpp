/*
 * Opens and closes a UI panel by moving it between its layout position and a parked place to the
 * right, either at once, with a fade or with a slide. Init has to run first, because it records
 * the home position and sibling index that later moves use. The open flag and the sibling order
 * change only when an opening or closing has finished, not when it is requested. A singleton panel
 * that finishes opening signals the others through a shared callback, and those marked open then
 * close themselves.
 */
#include "game/ui/PanelBase.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectLayout.h"
#include "game/core/Debuger.h"

namespace game {

bool PanelBase::IsOpening() const {
    return openTwer && openTwer->IsPlaying();
}

bool PanelBase::IsClosing() const {
    return closeTwer && closeTwer->IsPlaying();
}

void PanelBase::Init() {
    // A second Init would take the parked place for the panel's home.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    // Read first, because the layer and close types from the layout decide which of the steps
    // below apply.
    ReadLayoutSettings();
    if (layerType == LayerType::singleton) {
        // Init runs once, so the panel connects once.
        SingletonCallbacks().Connect([this](PanelBase& opened) { OnSingleTonOpenUI(opened); }, GetHandle());
    }
    // The home position has to be taken before Park overwrites it; ParkedX and both opening moves
    // are computed from it.
    initPosition_ = Owner().Local().localPosition;
    siblingIndex_ = Owner().SiblingIndex();
    Park();
    isOpen_ = false;
    if (layerType == LayerType::mutipleTop) {
        Owner().SetSiblingIndex(siblingIndex_);
    }
    if (closeType == CloseType::alpha) {
        alphaCanvas = Owner().GetComponent<engine::ui::AlphaGroup>();
        if (!alphaCanvas) {
            Debuger::Log(">>>>>" + Owner().Name() +
                         " fades but has no AlphaGroup; it opens and closes at once");
            // The fade branches use alphaCanvas without a null check, so a panel without the
            // component must not keep the alpha type.
            closeType = CloseType::normal;
        }
    }
}

void PanelBase::ReadLayoutSettings() {
    auto* info = Owner().GetComponent<engine::ui::LayoutInfo>();
    if (!info || !info->Panel().is_object()) {
        return;
    }
    const auto& panel = info->Panel();
    if (auto it = panel.find("layerType"); it != panel.end()) {
        // An unknown value is logged and the member keeps the type it had; a missing key keeps it
        // silently.
        if (auto type = LayerTypeFromJson(*it)) {
            layerType = *type;
        } else {
            Debuger::LogError(">>>>>" + info->File() + ": unknown layerType " + it->dump());
        }
    }
    if (auto it = panel.find("closeType"); it != panel.end()) {
        if (auto type = CloseTypeFromJson(*it)) {
            closeType = *type;
        } else {
            Debuger::LogError(">>>>>" + info->File() + ": unknown closeType " + it->dump());
        }
    }
}

float PanelBase::ParkedX() const {
    float screenWidth = static_cast<float>(engine::Screen::Shared().width);
    if (auto* canvas = engine::ui::RectLayout::CanvasObjectOf(Owner())) {
        if (auto* root = canvas->GetComponent<engine::ui::CanvasRoot>()) {
            // Panels live in canvas units: one canvas width is one screen width.
            screenWidth = root->Size().x;
        }
    }
    // With a home x of 100 on a canvas 1080 wide, the panel parks at 1180 plus the margin.
    return initPosition_.x + screenWidth + kParkMargin;
}

void PanelBase::Park() {
    auto& position = Owner().Local().localPosition;
    position = {ParkedX(), initPosition_.y, initPosition_.z};
}

void PanelBase::MoveToInitPosition() {
    Owner().Local().localPosition = initPosition_;
}

void PanelBase::SetAlpha(float alpha) {
    if (alphaCanvas) {
        alphaCanvas->SetAlpha(alpha);
    }
}

void PanelBase::KillTween(std::shared_ptr<engine::Tween>& tween) {
    if (tween && tween->IsActive()) {
        tween->Kill(false);
    }
    tween.reset();
}

void PanelBase::OpenUI() {
    auto* engine = engine::Engine::Current();
    // Without an engine there is no tween manager, so fading and sliding panels also open at once.
    if (closeType == CloseType::normal || !engine) {
        KillTween(closeTwer);
        MoveToInitPosition();
        SetAlpha(1);
        FinishOpen();
        return;
    }
    auto& tweens = engine->TweenManager();
    auto self = GetHandle<PanelBase>();
    if (closeType == CloseType::alpha) {
        // A repeated request lets the running fade go on; starting again would drop the alpha back
        // to 0.
        if (IsOpening()) {
            return;
        }
        // A close still fading would park the panel after it opened.
        KillTween(closeTwer);
        MoveToInitPosition();
        SetAlpha(0);
        auto* group = alphaCanvas;
        auto fade = tweens.To<float>([group] { return group->Alpha(); },
                                     [group](const float& a) { group->SetAlpha(a); }, 1.0f, openTime);
        fade->SetTarget(Owner()).OnComplete([self] {
            if (auto* panel = self.Get()) {
                panel->FinishOpen();
            }
        });
        openTwer = fade;
        return;
    }
    KillTween(closeTwer);
    KillTween(openTwer);
    // No position is set beforehand, unlike in the fade, so a panel caught midway through closing
    // is not snapped to either end first.
    auto slide = tweens.MoveLocalX(Owner(), initPosition_.x, openTime);
    slide->OnComplete([self] {
        if (auto* panel = self.Get()) {
            panel->FinishOpen();
        }
    });
    openTwer = slide;
}

void PanelBase::CloseUI() {
    auto* engine = engine::Engine::Current();
    if (closeType == CloseType::normal || !engine) {
        KillTween(openTwer);
        Park();
        FinishClose();
        return;
    }
    auto& tweens = engine->TweenManager();
    auto self = GetHandle<PanelBase>();
    if (closeType == CloseType::alpha) {
        if (IsClosing()) {
            return;
        }
        KillTween(openTwer);
        // An opening cut short may have left a partial alpha; the closing fade starts from full.
        SetAlpha(1);
        auto* group = alphaCanvas;
        auto fade = tweens.To<float>([group] { return group->Alpha(); },
                                     [group](const float& a) { group->SetAlpha(a); }, 0.0f, closeTime);
        fade->SetTarget(Owner()).OnComplete([self] {
            if (auto* panel = self.Get()) {
                // The panel stays at home while it fades and is parked only at the end, or the
                // fade would run out of sight.
                panel->Park();
                panel->FinishClose();
            }
        });
        closeTwer = fade;
        return;
    }
    KillTween(openTwer);
    KillTween(closeTwer);
    auto slide = tweens.MoveLocalX(Owner(), ParkedX(), closeTime);
    // The slide itself ends at the parked x, so this callback has no need for Park.
    slide->OnComplete([self] {
        if (auto* panel = self.Get()) {
            panel->FinishClose();
        }
    });
    closeTwer = slide;
}

void PanelBase::FinishOpen() {
    isOpen_ = true;
    StackOnOpen();
}

void PanelBase::FinishClose() {
    isOpen_ = false;
    RestoreStackOnClose();
}

void PanelBase::StackOnOpen() {
    switch (layerType) {
        case LayerType::singleton:
            // Listeners run inside this call, after isOpen_ of the opening panel has become true.
            SingletonCallbacks().Emit(*this);
            break;
        case LayerType::mutipleTop:
            Owner().SetAsLastSibling();
            break;
        case LayerType::mutiple:
            break;
    }
}

void PanelBase::RestoreStackOnClose() {
    if (layerType == LayerType::mutipleTop) {
        // Returns the panel to the index recorded in Init, undoing the move to last sibling made
        // on opening.
        Owner().SetSiblingIndex(siblingIndex_);
    }
}

void PanelBase::OnSingleTonOpenUI(PanelBase& panel) {
    // The opening panel is connected to the same callback and hears its own signal; the address
    // test keeps it from closing itself.
    if (&panel != this && isOpen_) {
        CloseUI();
    }
}

void PanelBase::DestroyMe() {
    Owner().Destroy();
}

}  // namespace game
