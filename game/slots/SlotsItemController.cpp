/*
 * Turns one reel by moving a strip of images and choosing the symbols they show. StartScroll fixes
 * the target, lap count and speeds; each physics step then advances the current phase until
 * Stopped calls the completion callback. The strip spins through its default symbols, and the
 * result's neighbours are put in when it reaches the result or, in a slowed spin, at the start of
 * the last lap. Init must come first, and OnCompleted after StartScroll, which clears the
 * callback. A reel given an unlimited lap count turns until SetExtraRound or SetResult lowers it.
 */
#include "game/slots/SlotsItemController.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "game/audio/SoundManager.h"
#include "game/core/Debuger.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SlotsNearMiss.h"
#include "game/ui/effects/ScaleDampEffect.h"

namespace game {
namespace {

constexpr const char* kBlurSuffix = "_blur";
// Each symbol to the right of the first slows the anticipation's deceleration by this share.
constexpr float kSpeedFactorPerSymbol = 0.25f;

// A symbol number wrapped into 1..9.
int WrapSymbol(int symbol) {
    int zeroBased = (symbol - 1) % SlotsItemController::kSymbolCount;
    // The remainder keeps the sign of the dividend: symbol -2 gives -3 % 9 = -3, corrected to 6,
    // so the result is 7.
    if (zeroBased < 0) {
        zeroBased += SlotsItemController::kSymbolCount;
    }
    return zeroBased + 1;
}

// The symbol the default strip shows on an image.
int DefaultSymbol(int image) { return WrapSymbol(image - 4 + 1); }

}  // namespace

void SlotsItemController::Init() {
    if (IsInitialized()) {
        return;
    }
    auto& root = Owner();
    strip = engine::ui::BindObject(root, "strip");
    engine::GameObject* imageTemplate = engine::ui::BindObject(root, "strip/img_template");
    dice_position = engine::ui::BindObject(root, "dice_position");
    img_win_flash = engine::ui::BindObject(root, "img_win_flash");
    if (!strip || !imageTemplate) {
        // itemImages is still empty here, so IsInitialized stays false and a later Init tries
        // again.
        return;  // the layout error is logged with its path
    }
    // 18 * -340 = -6120; spinning lowers the strip's y.
    mLapEndPosition = static_cast<float>(kLapSymbols * mInterval);
    BuildStrip(*imageTemplate);
    InitImage();
    HideWinFlash();
}

void SlotsItemController::BuildStrip(engine::GameObject& imageTemplate) {
    imageTemplate.SetActive(true);
    for (int i = 0; i < kStripImages; ++i) {
        engine::GameObject& copy = engine::Prefab::Clone(imageTemplate, *strip);
        copy.SetName("img_" + std::to_string(i));
        // mInterval is negative, so image i sits at 340 * (i - 1), rising from -340 for image 0.
        // With the strip at -340 * (r + 2), image r + 3 comes out at 0, the pay line.
        copy.Local().anchoredPosition = {0, static_cast<float>(-mInterval * (i - 1))};
        // Added even when null, so both lists keep the image number as their index.
        itemImages.push_back(copy.GetComponent<engine::ui::Image>());
        diceImgs.push_back(copy.FindChild("img_dice"));
    }
    imageTemplate.SetActive(false);
    // Sized before InitImage, which writes to both lists by image number.
    imageSymbols_.assign(kStripImages, 0);
    imageBlurred_.assign(kStripImages, false);
}

void SlotsItemController::InitImage() {
    for (int i = 0; i < static_cast<int>(itemImages.size()); ++i) {
        imageBlurred_[static_cast<std::size_t>(i)] = false;
        // Image 4 shows symbol 1. Images 1 and 19 wrap from -2 and 16 to the same symbol 7, which
        // hides the jump at the lap's end.
        ShowSymbol(i, DefaultSymbol(i));
        if (auto* marker = diceImgs[static_cast<std::size_t>(i)]) {
            marker->SetActive(false);
        }
    }
}

void SlotsItemController::ShowSymbol(int image, int symbol) {
    auto index = static_cast<std::size_t>(image);
    // Recorded before the early returns, so SymbolOnImage and SetImageBlur know the intended
    // symbol even when no sprite could be drawn.
    imageSymbols_[index] = symbol;
    auto* picture = itemImages[index];
    if (!picture) {
        return;
    }
    std::optional<SpriteRef> sprite;
    if (symbolSprite) {
        sprite = symbolSprite(symbol);
    } else if (auto* manager = SlotsManager::Instance()) {
        // The controller's sprites count from 0, the symbols from 1.
        sprite = manager->GetSprite(symbol - 1);
    }
    if (!sprite) {
        return;  // no theme loaded yet: the template's picture stays
    }
    std::string name = imageBlurred_[index] ? sprite->name + kBlurSuffix : sprite->name;
    picture->SetSprite(sprite->atlas, name);
}

void SlotsItemController::StartScroll(int endIndex, int id, bool isMoney, bool hasDice) {
    // Drops a callback of an earlier spin, which would otherwise fire at the end of this one.
    endCallBack = nullptr;
    isSpeedDown = false;
    isSDResult = false;
    HideWinFlash();
    HasDice = hasDice;
    SetResult(endIndex, id, isMoney);
    mMove = true;
    // id counts reels from 0 and Item_ID from 1: id 2 in SetResult and Item_ID 3 in CountTicks are
    // the same reel.
    Item_ID = id + 1;
    state = SlotsItemMoveState::BeforMove;
    mSpeed = currentSpeed = static_cast<float>(motion.Moving_speed);
    // One whole symbol below zero, so the first tick comes after 340 units of full-speed travel.
    audio_step = static_cast<float>(mInterval);
    speed_BeforeMove = static_cast<float>(motion.Before_speed);
    // The wind-up pulls against the spin (the strip runs downwards).
    pos_BeforeMove = StripPosition() + static_cast<float>(motion.Before_offset);
    speed_AfterMove = static_cast<float>(motion.After_speed);
}

void SlotsItemController::SetResult(int endIndex, int id, bool isMoney) {
    if (endIndex < 0) {
        mEndPosition = GetPositionWithIndex(0);
        // Index 0 marks a spin without a result: ChangeImage_Result leaves the default strip and
        // SetDiceShow treats no image as the pay line.
        Result_index = 0;
        mRound = std::numeric_limits<int>::max();
    } else {
        mEndPosition = GetPositionWithIndex(endIndex);
        Result_index = endIndex;
        mRound = motion.Moving_roundAmount + id * motion.Moving_roundAdd;
        // Symbol 1 gives 1, symbol 5 gives 2 and symbol 9 gives 3. MovingSpeed divides the braking
        // by this, as symbol 9 lies 11 intervals past the lap's start and symbol 1 only 3.
        mSpeedFactor = 1 + static_cast<float>(endIndex - 1) * kSpeedFactorPerSymbol;
        if (id == 2 && isMoney) {
            mRound = std::numeric_limits<int>::max();  // until the second reel has stopped
        }
    }
    // The overshoot runs on past the result, in the spin's direction.
    pos_AfterMove = mEndPosition - static_cast<float>(motion.After_offset);
}

void SlotsItemController::SetExtraRound(bool isPlay) {
    // Replaces the lap count, so the lap under way counts as the first of the new ones.
    mRound = motion.Moving_roundAdd;
    if (!isPlay) {
        return;
    }
    mRound = motion.Moving_roundAdd + motion.Moving_roundExtra;
    isSpeedDown = true;
    isSDResult = false;
    if (auto* sound = SoundManager::Instance()) {
        sound->MusicSwitch(true);
    }
}

void SlotsItemController::PlayCompletedAnim(std::function<void()> callback, double delay) {
    int payLine = Result_index + 3;
    auto* picture = itemImages.at(static_cast<std::size_t>(payLine));
    engine::GameObject& object = picture->Owner();
    auto* bounce = object.GetComponent<ScaleDampEffect>();
    // The effect is added the first time this image wins and reused afterwards.
    if (!bounce) {
        bounce = &object.AddComponent<ScaleDampEffect>();
    }
    bounce->Init(std::move(callback), delay, 0);
    bounce->Play();
    // The flash shows at once; the delay and the callback belong to the bounce.
    if (img_win_flash) {
        img_win_flash->SetActive(true);
    }
}

void SlotsItemController::HideWinFlash() {
    if (img_win_flash) {
        img_win_flash->SetActive(false);
    }
}

void SlotsItemController::ChangeImage_Result() {
    // This also clears the blur and hides every die marker, so SetDiceShow has to run afterwards.
    InitImage();
    int r = Result_index;
    if (r <= 0) {
        return;
    }
    int k = Item_ID;
    // For r = 5 on the second reel, image 8 shows 5, image 7 shows 3 and image 9 shows 7; on the
    // third, image 7 shows 2 and image 9 shows 9. With r in 1..9 only images 3 to 13 change, so
    // the matching images at the lap's seam stay equal.
    ShowSymbol(r + 3, WrapSymbol(r));
    ShowSymbol(r + 2, WrapSymbol(r - k));
    ShowSymbol(r + 4, WrapSymbol(Item_ID == 3 ? r + 4 : r + k));
}

void SlotsItemController::SetDiceShow() {
    if (!dice.featureOpen) {
        return;
    }
    int payLine = Result_index + 3;
    for (int i = 0; i < static_cast<int>(diceImgs.size()); ++i) {
        auto* marker = diceImgs[static_cast<std::size_t>(i)];
        if (!marker) {
            continue;
        }
        bool show = false;
        // The pay line's marker follows HasDice and is never drawn at random, so it agrees with
        // the spin.
        if (Result_index > 0 && i == payLine) {
            show = HasDice;
        } else if (dice.canTakeMore && random) {
            show = random->Range(2) == 0;
        }
        marker->SetActive(show);
    }
}

void SlotsItemController::SetImageBlur(bool bBlur) {
    if (!blurWhileMoving) {
        return;
    }
    for (int i = 0; i < static_cast<int>(itemImages.size()); ++i) {
        imageBlurred_[static_cast<std::size_t>(i)] = bBlur;
        // Draws the recorded symbol again, because the sprite's name depends on the blur flag.
        ShowSymbol(i, imageSymbols_[static_cast<std::size_t>(i)]);
        if (bBlur && diceImgs[static_cast<std::size_t>(i)]) {
            diceImgs[static_cast<std::size_t>(i)]->SetActive(false);
        }
    }
}

// Symbol 5 stands at -340 * 7 = -2380.
float SlotsItemController::GetPositionWithIndex(int index) const {
    return static_cast<float>(mInterval * (index + 2));
}

void SlotsItemController::SetToIndex(int index) {
    SetStripPosition(GetPositionWithIndex(index));
}

float SlotsItemController::StripPosition() const { return strip ? strip->Local().localPosition.y : 0; }

void SlotsItemController::SetStripPosition(float y) {
    if (strip) {
        strip->Local().localPosition.y = y;
    }
}

int SlotsItemController::SymbolOnImage(int image) const {
    return image >= 0 && image < static_cast<int>(imageSymbols_.size()) ? imageSymbols_[static_cast<std::size_t>(image)]
                                                                        : 0;
}

bool SlotsItemController::IsImageBlurred(int image) const {
    return image >= 0 && image < static_cast<int>(imageBlurred_.size()) && imageBlurred_[static_cast<std::size_t>(image)];
}

bool SlotsItemController::IsDiceShown(int image) const {
    if (image < 0 || image >= static_cast<int>(diceImgs.size())) {
        return false;
    }
    auto* marker = diceImgs[static_cast<std::size_t>(image)];
    return marker && marker->ActiveSelf();
}

int SlotsItemController::SymbolOnPayLine() const {
    // The inverse of GetPositionWithIndex: -2380 / -340 = 7, plus 1 is image 8, which shows symbol
    // 5. Between two symbols the nearer one counts.
    int image = static_cast<int>(std::lround(StripPosition() / static_cast<float>(mInterval))) + 1;
    return SymbolOnImage(image);
}

void SlotsItemController::FixedUpdate() {
    if (mMove) {
        Step(static_cast<float>(engine::Time::kFixedStep));
    }
}

void SlotsItemController::Step(float seconds) {
    switch (state) {
        case SlotsItemMoveState::BeforMove:
            StepBeforeMove(seconds);
            break;
        case SlotsItemMoveState::Moving:
            StepMoving(seconds);
            break;
        case SlotsItemMoveState::AfterMove_forward:
            StepAfterForward(seconds);
            break;
        case SlotsItemMoveState::AfterMove_back:
            StepAfterBack(seconds);
            break;
        case SlotsItemMoveState::Idle:
            break;
    }
}

bool SlotsItemController::MoveTowards(float y, float speed, float seconds) {
    float from = StripPosition();
    float most = speed * seconds;
    // Arrival assigns y itself, so the exact comparisons below and in StepMoving hold in floating
    // point.
    float to = std::fabs(y - from) <= most ? y : from + (y > from ? most : -most);
    SetStripPosition(to);
    return to == y;
}

void SlotsItemController::StepBeforeMove(float seconds) {
    if (MoveTowards(pos_BeforeMove, speed_BeforeMove, seconds)) {
        state = SlotsItemMoveState::Moving;
        SetImageBlur(true);
    }
}

float SlotsItemController::MovingSpeed(float seconds, bool& countTicks) {
    countTicks = true;
    if (!isSpeedDown) {
        return mSpeed;
    }
    // In a slowed spin the laps before the last run at full speed and without ticks.
    countTicks = mRound <= 1;
    if (mRound > 1) {
        return mSpeed;
    }
    if (auto* sound = SoundManager::Instance()) {
        sound->MusicSwitch(false);
    }
    currentSpeed -= static_cast<float>(motion.Moving_speedDown) * seconds / mSpeedFactor;
    // The floor keeps the braking from stopping the strip short of its result, as long as the
    // minimum is above zero.
    currentSpeed = std::max(currentSpeed, static_cast<float>(motion.Moving_speedMin));
    // Done once per slowdown; repeating it would draw the random die markers anew on every step.
    if (!isSDResult) {
        isSDResult = true;
        ChangeImage_Result();
        SetDiceShow();
    }
    return currentSpeed;
}

void SlotsItemController::StepMoving(float seconds) {
    bool countTicks = true;
    float speed = MovingSpeed(seconds, countTicks);
    float before = StripPosition();
    float moved = 0;
    if (mRound <= 0) {
        // Arrival is noticed one step after the strip lands. A slowed spin already got its result
        // images in MovingSpeed, so they are not placed again.
        if (before == mEndPosition) {
            state = SlotsItemMoveState::AfterMove_forward;
            if (!isSpeedDown) {
                ChangeImage_Result();
                SetDiceShow();
            }
        }
        MoveTowards(mEndPosition, speed, seconds);
        moved = std::fabs(StripPosition() - before);
    } else {
        bool lapDone = MoveTowards(mLapEndPosition, speed, seconds);
        moved = std::fabs(StripPosition() - before);
        if (lapDone) {
            // A lap ends exactly at mLapEndPosition with any excess dropped, so the last run to
            // the result starts from 0 whatever the speed.
            SetStripPosition(0);
            --mRound;
        }
    }
    if (countTicks) {
        CountTicks(moved);
    }
}

void SlotsItemController::CountTicks(float distance) {
    // Counts up towards 0: from -10, a move of 50 gives 40, which makes one tick and restarts the
    // count at -300.
    audio_step += distance;
    if (audio_step < 0) {
        return;
    }
    // The distance past the symbol counts towards the next tick, so the ticks
    // follow the symbols whatever the step length; a step longer than a symbol
    // still gives one tick, not a chord of them.
    audio_step += static_cast<float>(mInterval);
    // A move of 700 from -340 gives 360, then 20, still not below 0, so the count restarts at a
    // full symbol.
    if (audio_step >= 0) {
        audio_step = static_cast<float>(mInterval);
    }
    // The third reel alone sounds, so reels turning together do not stack their ticks.
    if (Item_ID == 3) {
        if (auto* sound = SoundManager::Instance()) {
            sound->PlaySlotsSfx();
        }
    }
}

void SlotsItemController::StepAfterForward(float seconds) {
    if (MoveTowards(pos_AfterMove, speed_AfterMove, seconds)) {
        state = SlotsItemMoveState::AfterMove_back;
    }
}

void SlotsItemController::StepAfterBack(float seconds) {
    if (MoveTowards(mEndPosition, speed_AfterMove, seconds)) {
        Stopped();
    }
}

void SlotsItemController::Stopped() {
    // The reel is at rest before the callback runs, so the callback can start the next spin on it.
    state = SlotsItemMoveState::Idle;
    mMove = false;
    if (auto* sound = SoundManager::Instance()) {
        sound->PlaySfx(sfx_audio::slots_hit);
    }
    // Moved out and cleared before the call, so the callback may set a new endCallBack without
    // replacing the function being run.
    if (auto done = std::move(endCallBack)) {
        endCallBack = nullptr;
        done();
    }
}

}  // namespace game
