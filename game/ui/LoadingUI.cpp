/*
 * Runs the login chain behind a progress bar and opens the game when the bar is full. OpenUI
 * resets the counters and asks for the upgrade check; notifications then raise the target
 * fillCount_ through SetFillCount. Repeating timers walk currentFillCount_ up to that target one
 * percent at a time, and the step that reaches 100 calls HandOver.
 */
#include "game/ui/LoadingUI.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/analytics/GameToolEvents.h"
#include "game/core/Debuger.h"
#include "game/core/NotificationCenter.h"
#include "game/core/NotificationExtansion.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/TopUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiText.h"

namespace game {

void LoadingUI::Awake() {
    RegisterHandler(std::string(NotificationExtansion::MSGT_UpgradeCheckEnd), [this] { UpgradeCheckEnd(); });
    RegisterHandler(std::string(NotificationExtansion::MSGT_LoginEnd), [this] { LoginEnd(); });
    RegisterHandler(std::string(NotificationExtansion::MSGT_ConfigDataEnd), [this] { ConfigDataEnd(); });
    // The handlers are registered before the observer is added, so a notification that arrives
    // straight away finds its handler.
    NotificationExtansion::AddObserver(
        *this, {NotificationExtansion::MSGT_UpgradeCheckEnd, NotificationExtansion::MSGT_LoginEnd,
                NotificationExtansion::MSGT_ConfigDataEnd});
}

void LoadingUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    auto& root = Owner();
    img_fill = engine::ui::Bind<engine::ui::Image>(root, "img_fill_bg/img_fill");
    img_fill_bg = engine::ui::BindObject(root, "img_fill_bg");
    txt_fill_amount = engine::ui::Bind<engine::ui::Text>(root, "txt_fill_amount");
    auto* loadingLabel = engine::ui::Bind<engine::ui::Text>(root, "txt_loading");
    UiText::FollowLanguage(*this, [loadingLabel] {
        UiText::SetUnlessEmpty(loadingLabel, LocalizationManager::Instance().Get("str_ui_loading"));
    });
    SetBarVisible(false);
}

void LoadingUI::OpenUI() {
    LayerBase::OpenUI();
    // Timers of an earlier run would advance the fresh counters, so they are cancelled before the
    // reset. With both counters at 0, SetFillCount(0) starts no timer, sets the smallest width and
    // hides the bar.
    StopTicks();
    fillCount_ = 0;
    currentFillCount_ = 0;
    SetFillCount(0);
    RequestLogin();
}

void LoadingUI::RequestLogin() {
    if (auto* api = APIManager::Instance()) {
        api->UpgradeCheck();
    } else {
        Debuger::LogError(">>>>>LoadingUI: no server client to log in with");
    }
}

void LoadingUI::SetFillCount(int offset) {
    // Offsets add up: 30, then 60, then 100. Until they reach 100 there is no hand-over, and the
    // clamp keeps an extra notification from passing it.
    fillCount_ = std::clamp(fillCount_ + offset, 0, 100);
    UpdateLoginProcess();
}

void LoadingUI::UpdateLoginProcess() {
    // One timer needs about 0.6 seconds for 30 percent; a second one started meanwhile doubles the
    // pace, as both advance the same counter.
    if (currentFillCount_ < fillCount_) {
        // One more tick per step: steps arriving close together move the bar faster.
        if (auto* engine = engine::Engine::Current()) {
            auto self = GetHandle<LoadingUI>();
            ticks_.push_back(engine->Timer().Every(
                kTickSeconds,
                [self] {
                    if (auto* loading = self.Get()) {
                        loading->SetProcessText();
                    }
                },
                engine::TimeKind::Game, Owner().GetHandle(), true));
        } else {
            // Without an engine there are no timers, so the steps run here at once, including a
            // possible hand-over.
            while (currentFillCount_ < fillCount_) {
                SetProcessText();
            }
        }
    } else {
        SetFillAmount(static_cast<float>(fillCount_) / 100.0f);
    }
    SetBarVisible(fillCount_ > 0);
}

void LoadingUI::SetProcessText() {
    bool reachedEnd = false;
    if (fillCount_ - currentFillCount_ <= 0) {
        StopTicks();
        SetFillAmount(static_cast<float>(currentFillCount_) / 100.0f);
    } else {
        // The bar is drawn before the count goes up and so trails the text by one: going from 29
        // to 30, it is 29 percent wide while the text says 30%. The tick that finds the target
        // reached draws the final width.
        SetFillAmount(static_cast<float>(currentFillCount_) / 100.0f);
        currentFillCount_ += 1;
        reachedEnd = currentFillCount_ == 100;
    }
    if (txt_fill_amount) {
        txt_fill_amount->SetText(std::to_string(currentFillCount_) + "%");
    }
    // True only on the step from 99 to 100, and the timers are stopped before HandOver, so one run
    // hands over once.
    if (reachedEnd) {
        SetBarVisible(false);
        StopTicks();
        HandOver();
    }
}

void LoadingUI::SetFillAmount(float fraction) {
    if (!img_fill) {
        return;
    }
    // The width grows from 90 to 926, so a fraction of 0.5 gives 90 + 836 * 0.5 = 508.
    engine::ui::RectLayout::SetSize(img_fill->Owner(),
                                    {minSizeX + (maxSizeX - minSizeX) * fraction, kBarHeight});
}

void LoadingUI::SetBarVisible(bool visible) {
    if (img_fill) {
        img_fill->Owner().SetActive(visible);
    }
    if (img_fill_bg) {
        img_fill_bg->SetActive(visible);
    }
    if (txt_fill_amount) {
        txt_fill_amount->Owner().SetActive(visible);
    }
}

void LoadingUI::StopTicks() {
    if (auto* engine = engine::Engine::Current()) {
        for (auto id : ticks_) {
            engine->Timer().Cancel(id);
        }
    }
    ticks_.clear();
}

void LoadingUI::HandOver() {
    ++handOvers_;
    // The loading screen closes before the top bar and the main screen open.
    LayerBase::CloseUI();
    if (auto* manager = UIManager::Instance()) {
        if (auto* top = manager->GetSubPanel<TopUI>()) {
            top->OpenUI();
        }
        if (auto* main = manager->GetSubPanel<MainUI>()) {
            main->OpenUI();
        }
    }
    GameTool::SendEvent("Game_enter");
}

}  // namespace game
