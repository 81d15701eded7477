#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

// The lucky-bonus button of the main screen: it bobs for ever, waits tucked
// into the screen's right edge (only 64 units showing, not pressable) and
// slides out 5 seconds after it was tucked away (or after start) once the
// server grants pop-up bonuses (other_ad_info.left_pop > 0). Outside the
// default English country it shows its localized picture.
class LuckyBonusButton : public engine::Component {
public:
    static constexpr float luckybonus_CD = 5;
    static constexpr float kBobHeight = 20;
    static constexpr double kBobSeconds = 2;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr float kPeek = 64;
    static constexpr const char* kPictureName = "btn_luckybonus";

    float luckybonus_timecounter = 0;
    bool luckybonus_ison = false;
    // What a press of the shown button opens.
    std::function<void()> onOpen;

    // Lets layout files carry the component: {"kind": "LuckyBonusButton"}.
    static void RegisterWidget();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Slides out and becomes pressable.
    void ShowBtn();
    // Slides back, stops taking presses and starts the 5 seconds again.
    void HideBtn();
    // One frame of dt seconds.
    void Advance(float dt);
    // The x the button slides to when tucked away, from its home x.
    float HiddenX() const;
    float HomeX() const { return homeX_; }

private:
    void Slide(float toX);
    void StartBob();
    void ShowLocalizedPicture();
    static bool HasPopUpsLeft();

    engine::ui::Button* button_ = nullptr;
    engine::ui::Image* image_ = nullptr;
    float homeX_ = 0;
    std::shared_ptr<engine::Tween> slide_;
    std::shared_ptr<engine::Tween> bob_;
};

}  // namespace game
