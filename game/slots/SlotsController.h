#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "game/slots/SlotsAsset.h"
#include "game/slots/SlotsNearMiss.h"
#include "game/slots/SlotsResult.h"

namespace engine::ui {
class Image;
}

namespace game {

class SlotsItemController;
class SlotsUI;

// The main machine's state. Start, WaitAgain and WaitChange are never
// entered; they only block a start when set.
enum class SlotsState {
    Idle = 0,
    Start = 1,
    Slots = 2,
    WaitAgain = 3,
    WaitTimes = 4,
    Ended = 5,
    EndAnimation = 6,
    EndedTask = 7,
    WaitChange = 8,
};

// The three-reel machine of the slots panel: one spin at a time. It takes
// the spin's result from the server's plan (SlotsResult), maps it onto the
// three reels (three equal symbols for a win, a near-miss chosen on the
// device for a spin that pays nothing), starts the reels, runs the third
// reel's anticipation, and once every reel stands plays the win flash, the
// blitz and dice flights and hands the spin to the round controller to pay.
//
// Its object in the panel's layout holds the reels "reel_1" ... "reel_3", the
// machine picture "img_bg", the anticipation glows "anim_secondReel" and
// "anim_thirdReel" and the bulbs "img_light".
class SlotsController : public engine::Component {
public:
    static constexpr int kReels = 3;
    // Seconds a queued start waits once the machine is idle.
    static constexpr double kQueuedStartDelay = 1.0;

    std::array<int, kReels> mRewardResults{-1, -1, -1};
    SlotsState state = SlotsState::EndedTask;
    int mTimes = 0;
    bool mSuperSlots = false;
    SlotsResult mSlotsResult;
    bool isSlotsAgain = false;
    bool isPlayReelAnim = false;
    std::array<SlotsItemController*, kReels> slotsItems_ctrl{};
    engine::ui::Image* img_bg = nullptr;
    engine::GameObject* anim_thirdReel = nullptr;
    engine::GameObject* anim_secondReel = nullptr;
    engine::GameObject* img_light = nullptr;
    // The panel the machine sits in: the dice panel and blitz icon the flights aim at.
    SlotsUI* panel = nullptr;

    // The machine's tuning; InitSlotsUI reads the design table when the configuration manager runs.
    SlotsAsset settings;
    // The choices made on the device (near-miss symbols, die markers).
    SlotsRandom random;

    // Binds the reels and effects and hands them the tuning.
    void InitSlotsUI();
    // Starts a spin; false when the machine cannot start one now.
    bool StartSlots(bool again, bool skill);
    // True while fewer than three reels stand.
    bool IsMoving() const;
    // The spin's three symbols from the server's next reward.
    std::array<int, kReels> CalcSlostResults();
    // A near-miss for a spin that pays nothing; with blitz, the spin's Amount
    // becomes the promotion's increment (or twice it) for the blitz symbols shown.
    std::array<int, kReels> GetUnHitResults();
    // Shows the current theme's symbols on the reels at rest.
    void SetResult();
    SlotsState GetSlotsState() const { return state; }
    bool IsEndedSlots() const { return state == SlotsState::EndedTask; }

    // The machine's loop, one physics step at a time.
    void FixedUpdate() override;

private:
    void StartReels();
    void OnSecondReelStopped(bool isPlay);
    void SlotsEnded();
    void EndLosingSpin();
    void EndWinningSpin();
    void PayTheSpin();
    void PlayDiceAnim();
    void StartQueuedAfterDelay();
    void ShowEffect(engine::GameObject* effect, bool show);
    bool BlitzCanPlay() const;
    int BlitzIncrement() const;
};

}  // namespace game
