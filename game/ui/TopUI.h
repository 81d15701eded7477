#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/server/RecordsCommon.h"
#include "game/ui/LayerBase.h"
#include "game/ui/PayoutFlights.h"
#include "game/ui/SpriteRef.h"
#include "game/ui/WinnersTicker.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class AnimationController;
class FlyEffect;

// The bar above every screen: the chips and money balances (shown again on
// every change the panel manager's value-change signals carry), the payout
// flights and their floating texts, the single flying prize of the wheel, the
// dice and blitz icon flights, the blitz opening animation, the particle
// bursts, the tip line and the winners ticker. It never closes.
//
// Positions handed to the flights are canvas points: canvas units from the
// lower-left corner, y up, as engine::ui::RectLayout::CanvasRect gives them.
class TopUI : public LayerBase {
public:
    static constexpr float kNotchOffset = 100;
    static constexpr float kTipFadeSeconds = 0.3f;
    static constexpr float kTipHoldSeconds = 1.5f;

    engine::GameObject* rect_currency = nullptr;
    engine::ui::Text* txt_chips_amount = nullptr;
    engine::ui::Image* img_chips = nullptr;
    engine::ui::Text* txt_money_amount = nullptr;
    engine::ui::Image* img_money = nullptr;
    engine::GameObject* tips_effect = nullptr;
    engine::ui::Text* txt_tips_des = nullptr;
    // The single flying prize (the wheel), the dice and blitz icon pools.
    FlyEffect* fly_Effect = nullptr;
    std::vector<FlyEffect*> dice_fly_Effects;
    std::vector<FlyEffect*> blitz_fly_Effects;
    AnimationController* anim_blitz_open = nullptr;
    engine::GameObject* chips_vfx = nullptr;
    engine::GameObject* money_vfx = nullptr;
    engine::GameObject* star_vfx = nullptr;
    engine::GameObject* obj_guide_hands = nullptr;
    // The coin pool, its targets and floating texts.
    PayoutFlights flights;
    WinnersTicker ticker;

    void Init() override;
    void OpenUI() override;
    void Update() override;

    // Show the stored balances.
    void RefreshChips();
    void RefreshMoney();
    void ShowChips(int chips);
    void ShowMoney(float money);
    // Shows or hides the balance bar (the lotto hides it).
    void SetActive_Currency(bool active);
    // The tip line: fades in, stays a moment, fades out.
    void OpenTips(const std::string& content);

    // ---- payouts ----
    void PlayIconFlyEffect(std::function<void()> callback, CurrencyType type, float amount, bool isSlots);
    void PlayCoinFlyEffect(std::function<void()> callback, int chipsAmount, float moneyAmount);
    // The single prize picture from `beginPos` to `endPos` at its natural size;
    // chips and money then start their floating text, whose end calls back;
    // any other type calls back on arrival.
    void PlaySpinFlyAnim(std::function<void()> callback, engine::Vec2 beginPos, engine::Vec2 endPos,
                         const SpriteRef& icon, CurrencyType type, float amount);
    // The first idle icon of the dice or blitz pool flies and calls back on
    // arrival; when every icon is busy nothing flies and nothing calls back.
    void PlayDiceFlyAnim(std::function<void()> callback, engine::Vec2 beginPos, engine::Vec2 endPos);
    void PlayBlitzFlyAnim(std::function<void()> callback, engine::Vec2 beginPos, engine::Vec2 endPos);
    // Shows and plays the blitz opening; after the clip's length (unscaled) hides it and calls back.
    void PlayBlitzOpenUIAnim(std::function<void()> callback);
    // Plays the chips burst (a particle burst that ends by itself).
    void PlayChipfVFX();

    // ---- winners ticker ----
    void TryToLoadScrollText() { ticker.TryToLoadScrollText(); }
    void PlayScrollText(const std::string& content, float delayTime) { ticker.PlayScrollText(content, delayTime); }
    void PlayScrollText_Self(const std::string& amount) { ticker.PlayScrollText_Self(amount); }

private:
    void BindBalances(engine::GameObject& root);
    void BindEffects(engine::GameObject& root);
    void HideEffects();
    void MoveBelowNotch();
    bool FlyFirstIdle(const std::vector<FlyEffect*>& pool, std::function<void()> callback, engine::Vec2 beginPos,
                      engine::Vec2 endPos);
    engine::Vec3 World(engine::Vec2 canvasPoint) const;

    bool registered_ = false;
    std::shared_ptr<engine::Sequence> tipSequence_;
};

}  // namespace game
