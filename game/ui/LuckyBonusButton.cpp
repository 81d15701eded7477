/*
 * Moves one button between a tucked-away and a shown position. Awake notes the home position and
 * hides the button, Update feeds Advance, and Advance calls ShowBtn once the wait is over and the
 * player has pop-ups left. HideBtn tucks it away and restarts the wait. The flag luckybonus_ison
 * decides whether a press counts.
 */
#include "game/ui/LuckyBonusButton.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/WidgetRegistry.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"
#include "game/ui/UiText.h"

namespace game {

void LuckyBonusButton::RegisterWidget() {
    engine::ui::WidgetRegistry::Register(
        "LuckyBonusButton", [](engine::GameObject& object, engine::ui::PropertyReader&) {
            object.AddComponent<LuckyBonusButton>();
        });
}

void LuckyBonusButton::Awake() {
    button_ = Owner().GetComponent<engine::ui::Button>();
    image_ = Owner().GetComponent<engine::ui::Image>();
    // Must be read before the button is tucked away below, or the hidden place would become the
    // home position.
    homeX_ = Owner().Local().localPosition.x;
    if (button_) {
        button_->OnClick().Connect(
            [this] {
                if (!luckybonus_ison) {
                    return;
                }
                UiSound::PlayButton();
                if (onOpen) {
                    onOpen();
                }
            },
            GetHandle());
    }
    // Created tucked away: in place at once, not sliding.
    Owner().Local().localPosition.x = HiddenX();
    if (button_) {
        button_->SetInteractable(false);
    }
    UiText::FollowLanguage(*this, [this] { ShowLocalizedPicture(); });
}

void LuckyBonusButton::Start() { StartBob(); }

float LuckyBonusButton::HiddenX() const {
    float width = engine::ui::RectLayout::Size(Owner()).x;
    // A button 200 wide with home x 500 hides at 500 + (200 - 64) = 636.
    return homeX_ + (width - kPeek);
}

void LuckyBonusButton::StartBob() {
    auto* engine = engine::Engine::Current();
    // The tween loops without end, so a second one must not be started on the same button.
    if (!engine || bob_) {
        return;
    }
    float homeY = Owner().Local().localPosition.y;
    // Moves y only, while Slide moves x only, so the two can run at once.
    bob_ = engine->TweenManager().MoveLocalY(Owner(), homeY + kBobHeight, kBobSeconds);
    bob_->SetLoops(-1, engine::LoopType::Yoyo);
}

void LuckyBonusButton::Slide(float toX) {
    auto* engine = engine::Engine::Current();
    if (slide_) {
        // The old slide is killed first; otherwise two tweens would pull x towards different
        // places.
        slide_->Kill(false);
        slide_.reset();
    }
    if (!engine) {
        Owner().Local().localPosition.x = toX;
        return;
    }
    slide_ = engine->TweenManager().MoveLocalX(Owner(), toX, kSlideSeconds);
}

void LuckyBonusButton::ShowBtn() {
    Slide(homeX_);
    if (button_) {
        button_->SetInteractable(true);
    }
    // Also keeps Advance from calling ShowBtn again on the next frames.
    luckybonus_ison = true;
    ShowLocalizedPicture();
}

void LuckyBonusButton::HideBtn() {
    Slide(HiddenX());
    if (button_) {
        button_->SetInteractable(false);
    }
    // Restarts the wait, even if the button was already hidden.
    luckybonus_timecounter = 0;
    luckybonus_ison = false;
}

void LuckyBonusButton::Update() {
    if (auto* engine = engine::Engine::Current()) {
        Advance(static_cast<float>(engine->Clock().DeltaTime()));
    }
}

void LuckyBonusButton::Advance(float dt) {
    if (luckybonus_timecounter < luckybonus_CD) {
        luckybonus_timecounter += dt;
        // The frame that completes the 5 seconds returns here too, so the check below starts one
        // frame later. The counter then stays full, and the pop-up count is checked on each frame
        // until the button shows.
        return;
    }
    if (!luckybonus_ison && HasPopUpsLeft()) {
        ShowBtn();
    }
}

bool LuckyBonusButton::HasPopUpsLeft() {
    auto* api = APIManager::Instance();
    return api && api->PlayerData().LoginData().other_ad_info.left_pop > 0;
}

void LuckyBonusButton::ShowLocalizedPicture() {
    auto* api = APIManager::Instance();
    auto* manager = UIManager::Instance();
    if (!image_ || !api || !manager || !manager->localizedSprite ||
        api->MainCountry() == PlayerCountry::DefaultEnglish) {
        // The picture from the layout stays, as it does when no localized one is found.
        return;
    }
    if (auto sprite = manager->localizedSprite(kPictureName)) {
        image_->SetSprite(sprite->atlas, sprite->name);
    }
}

}  // namespace game
