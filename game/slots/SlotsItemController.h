#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "game/slots/ReelMotion.h"
#include "game/ui/SpriteRef.h"

namespace engine::ui {
class Image;
}

namespace game {

class SlotsRandom;

// The phases of one reel's movement.
enum class SlotsItemMoveState { Idle = 0, BeforMove = 1, Moving = 2, AfterMove_forward = 3, AfterMove_back = 4 };

// One reel of the main machine: a vertical strip of symbol images that turns
// in four phases on the physics clock (every fixed step of 0.02 s, so where
// it stops does not depend on the frame rate) and stops exactly on its
// result: a wind-up against the spin, full-speed laps, an overshoot past the
// result and the bounce back onto it.
//
// Geometry: the strip's vertical position for symbol r is mInterval * (r + 2);
// standing there, strip image r + 3 is on the pay line and images r + 2 and
// r + 4 are its neighbours below and above. A lap runs from 0 down to
// mLapEndPosition (18 symbols) and jumps back to 0; images 1 and 19 (and
// 0 and 18, 2 and 20) carry the same symbol, so the jump does not show.
//
// The reel's object holds the child "strip" whose images it builds from the
// child "strip/img_template" (a symbol image with its die marker child
// "img_dice"), and the point "dice_position" the dice and blitz icons fly from.
class SlotsItemController : public engine::Component {
public:
    static constexpr int kStripImages = 21;  // 0..20: the lap's 18 symbols plus the seam's neighbours
    static constexpr int kLapSymbols = 18;
    static constexpr int kSymbolCount = 9;
    // The result images ask the player model whether the dice board takes dice;
    // the reel itself knows only what it is told.
    struct DiceState {
        bool featureOpen = false;  // the dice board is open for the player
        bool canTakeMore = false;  // the player holds fewer dice than the board's maximum
    };

    int mInterval = -340;
    std::vector<engine::ui::Image*> itemImages;
    std::vector<engine::GameObject*> diceImgs;
    engine::GameObject* dice_position = nullptr;
    engine::GameObject* strip = nullptr;
    engine::GameObject* img_win_flash = nullptr;
    SlotsItemMoveState state = SlotsItemMoveState::Idle;
    float speed_BeforeMove = 0;
    float pos_BeforeMove = 0;
    float speed_AfterMove = 0;
    float pos_AfterMove = 0;
    int mRound = 3;
    float mEndPosition = 0;
    bool mMove = false;
    float mSpeed = 0;
    float mLapEndPosition = 0;
    int Result_index = 0;
    int Item_ID = 0;
    bool HasDice = false;
    std::function<void()> endCallBack;
    bool isSpeedDown = false;
    float currentSpeed = 0;
    bool isSDResult = false;
    float mSpeedFactor = 1;
    float audio_step = 0;

    // The reel's tuning (the main machine's design table).
    ReelBraking motion;
    DiceState dice;
    // The generator of the die markers shown at random; none: no marker at random.
    SlotsRandom* random = nullptr;
    // The sprite of symbol 1..9; empty: the round controller's.
    std::function<std::optional<SpriteRef>(int symbol)> symbolSprite;
    // Whether the strip looks blurred while it moves (a device that can draw it).
    bool blurWhileMoving = true;

    // Binds the strip, builds its images from the template and shows the default strip.
    void Init();
    bool IsInitialized() const { return !itemImages.empty(); }

    // Starts a spin towards endIndex (a symbol 1..9; below 0: turn without end).
    void StartScroll(int endIndex, int id, bool isMoney, bool hasDice);
    void SetResult(int endIndex, int id, bool isMoney);
    // The anticipation's end for the last reel: a few more laps, slowing down when isPlay.
    void SetExtraRound(bool isPlay);
    // The win flash on the pay-line symbol after `delay` seconds; callback at its end.
    void PlayCompletedAnim(std::function<void()> callback, double delay);
    // The default strip with the result's neighbours: symbol r on the pay line.
    void ChangeImage_Result();
    void SetDiceShow();
    void SetImageBlur(bool bBlur);
    float GetPositionWithIndex(int index) const;
    // Stands the strip on symbol index at rest.
    void SetToIndex(int index);
    void OnCompleted(std::function<void()> callback) { endCallBack = std::move(callback); }
    void HideWinFlash();

    // What the strip shows: its vertical position, the symbol of an image, whether
    // it is drawn blurred, whether a die marker shows, the symbol on the pay line.
    float StripPosition() const;
    int SymbolOnImage(int image) const;
    bool IsImageBlurred(int image) const;
    bool IsDiceShown(int image) const;
    int SymbolOnPayLine() const;

    // One step of the physics clock.
    void FixedUpdate() override;
    // The same, for a step of `seconds` (the engine's is Time::kFixedStep).
    void Step(float seconds);

private:
    void BuildStrip(engine::GameObject& imageTemplate);
    void InitImage();
    void ShowSymbol(int image, int symbol);
    void SetStripPosition(float y);
    // Moves the strip towards y by at most speed * seconds; true on arrival.
    bool MoveTowards(float y, float speed, float seconds);
    void StepBeforeMove(float seconds);
    void StepMoving(float seconds);
    void StepAfterForward(float seconds);
    void StepAfterBack(float seconds);
    float MovingSpeed(float seconds, bool& countTicks);
    void CountTicks(float distance);
    void Stopped();

    std::vector<int> imageSymbols_;
    std::vector<bool> imageBlurred_;
};

}  // namespace game
