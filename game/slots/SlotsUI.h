#pragma once

#include "engine/Timers.h"
#include "game/ui/LayerBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class SlotsController;

// The main slot machine's panel (assets/ui/SlotsUI.json): the three-reel
// machine of the current theme with its title and jackpot, the spin and stop
// buttons (a press held one second switches auto-spin on), the spins-left
// count and tip line, the dice and blitz panels, the sound button, the guide
// hand and the extra-spin offer that may end a visit.
class SlotsUI : public LayerBase {
public:
    // Seconds a press of the spin button must last to switch auto-spin on.
    static constexpr float kAutoSpinHoldSeconds = 1.0f;
    // Seconds the extra-spin offer counts down.
    static constexpr int kWatchAdSeconds = 10;
    // More spins than this show the "tap to spin" tip, fewer the "few left" one.
    static constexpr int kManySpinsLeft = 4;
    // Seconds the watch button ignores clicks after one.
    static constexpr double kWatchAdClickGuard = 1.5;
    // Reward key of the extra-spin offer.
    static constexpr const char* kExtraSpinsAdKey = "10009";

    int themeType = 1;
    SlotsController* slots_ctrl = nullptr;
    engine::ui::Image* img_bg = nullptr;
    engine::ui::Image* img_slots_bg = nullptr;  // the machine ("img_bg_slots")
    engine::ui::Image* img_title = nullptr;
    engine::ui::Text* txt_title = nullptr;
    engine::ui::Image* img_jackpot_bg = nullptr;
    engine::ui::Image* img_jackpot_icon = nullptr;
    engine::ui::Text* txt_jackpot_money_amount = nullptr;
    engine::ui::Button* btn_slots_start = nullptr;
    engine::ui::Button* btn_slot_stop = nullptr;
    engine::ui::Text* txt_spin_count = nullptr;
    engine::ui::Text* txt_tips = nullptr;
    engine::GameObject* obj_panel_dice = nullptr;
    engine::ui::Text* txt_dice_amount = nullptr;
    engine::ui::Text* txt_dice_rate = nullptr;
    engine::ui::Image* img_fill_bar = nullptr;
    engine::GameObject* obj_panel_blitz = nullptr;
    engine::ui::Image* img_blitz_fill_bar = nullptr;
    engine::GameObject* trans_blitz_icon = nullptr;
    engine::GameObject* trans_dice_icon = nullptr;
    engine::GameObject* chips_particle = nullptr;
    engine::GameObject* obj_hand = nullptr;
    engine::GameObject* voice_open = nullptr;
    engine::GameObject* voice_close = nullptr;
    engine::GameObject* obj_WatchAD = nullptr;
    engine::ui::Button* btn_watchad = nullptr;
    engine::ui::Text* txt_cd_timer = nullptr;
    bool bSpinPressDown = false;
    float fPressDownTime = 0;
    int watchAD_timer = 0;

    void Init() override;
    void Update() override;

    // Opens the machine of a theme that has spins left (and nothing else).
    void OpenUI(int theme);
    // Opens the machine of the remembered theme.
    void OpenUI() override;
    void CloseUI() override;
    // Remembers the theme without opening.
    void SetSlotsThemeType(int theme) { themeType = theme; }

    // The theme's art, jackpot and reels; the losing-spin count starts again.
    void InitSlots();
    void RefreshSpinCount();
    void RefreshGuideHand();
    void RefreshDice();
    void RefreshBlitz();
    // The blitz bar at `amount` of 100.
    void SetBlitzFillAmount(int amount);
    void RefreshSoundBtn();
    // The tip line shows a table text.
    void SetTipsKey(const char* key);
    void ShowGuideHand(bool show);

    // The spin button: pressed, released (or held long enough), stop.
    void OnPressDown();
    void OnPressUp();
    void OnClickStop();
    void OnClickVoiceBtn();
    void ReturnToMainUI();

    // The extra-spin offer: shown with its countdown, each tick, watch, decline,
    // hidden, and the synced reward that starts the extra spins.
    void OpenWatchAdUI();
    void RefreshADTimer();
    void OnClickWatchAD();
    void OnClickCancelWatchAD();
    void CloseWatchAdUI();
    void WatchADCallBack();
    bool IsWatchAdOpen() const;

private:
    void BindWidgets();
    void ConnectButtons();
    void ShowTheme();
    void EndPress();
    void StopWatchAdTimer();

    bool registered_ = false;
    engine::TimerId watchAdTimerId_ = 0;
};

}  // namespace game
