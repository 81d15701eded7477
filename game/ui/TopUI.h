#pragma once

#include <memory>
#include <string>

#include "engine/tween/Sequence.h"
#include "game/ui/LayerBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The bar above every screen: the chips and money balances (shown again on
// every change the panel manager's value-change signals carry) and the tip line.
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

    void Init() override;
    void OpenUI() override;

    // Show the stored balances.
    void RefreshChips();
    void RefreshMoney();
    void ShowChips(int chips);
    void ShowMoney(float money);
    // Shows or hides the balance bar (the lotto hides it).
    void SetActive_Currency(bool active);
    // The tip line: fades in, stays a moment, fades out.
    void OpenTips(const std::string& content);

private:
    void MoveBelowNotch();

    bool registered_ = false;
    std::shared_ptr<engine::Sequence> tipSequence_;
};

}  // namespace game
