#pragma once

#include <vector>

#include "engine/Timers.h"
#include "game/core/NotificationObserver.h"
#include "game/ui/LayerBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The loading screen: the only way into the game. Opening it starts the login
// chain; each answered stage moves the bar (upgrade check 30, login 30,
// configuration 40) and at 100 % it hands over to the top bar and the main
// screen.
class LoadingUI : public LayerBase, public NotificationObserver {
public:
    static constexpr float minSizeX = 90.0f;
    static constexpr float maxSizeX = 926.0f;
    static constexpr float kBarHeight = 92.0f;
    static constexpr double kTickSeconds = 0.02;
    static constexpr int kUpgradeCheckStep = 30;
    static constexpr int kLoginStep = 30;
    static constexpr int kConfigStep = 40;

    engine::ui::Image* img_fill = nullptr;
    engine::GameObject* img_fill_bg = nullptr;
    engine::ui::Text* txt_fill_amount = nullptr;

    int FillCount() const { return fillCount_; }
    int CurrentFillCount() const { return currentFillCount_; }
    // How many times the hand-over to the main screen ran.
    int HandOverCount() const { return handOvers_; }
    std::size_t RunningTicks() const { return ticks_.size(); }

    void Awake() override;
    void Init() override;
    void OpenUI() override;

    void UpgradeCheckEnd() { SetFillCount(kUpgradeCheckStep); }
    void LoginEnd() { SetFillCount(kLoginStep); }
    void ConfigDataEnd() { SetFillCount(kConfigStep); }

    void SetFillCount(int offset);
    void UpdateLoginProcess();
    void SetProcessText();
    void SetFillAmount(float fraction);

private:
    void RequestLogin();
    void SetBarVisible(bool visible);
    void StopTicks();
    void HandOver();

    int fillCount_ = 0;
    int currentFillCount_ = 0;
    int handOvers_ = 0;
    std::vector<engine::TimerId> ticks_;
};

}  // namespace game
