// One reel's strip: where each symbol stands, what the result images show,
// and that a spin stops on its result in the same number of physics steps at
// any frame rate.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SlotsFixture.h"
#include "support/CaseNames.h"

namespace {

using game::SlotsItemController;
using game::SlotsItemMoveState;

class SlotsReelTest : public slotstest::SlotsFixture {
protected:
    // No rewards are queued: these tests set and start the reels themselves instead of playing a
    // spin of the machine.
    void SetUp() override {
        SlotsFixture::SetUp();
        Login(6, {});
        OpenOn(1);
    }
};

// ---- geometry ----

TEST_F(SlotsReelTest, SymbolIndexMapsToStripPositionAndLapEndsAfterEighteenSymbols) {
    auto& reel = Reel(0);
    // Symbols stand 340 apart, from -680 downwards: index 3 gives -680 - 3 * 340 = -1700.
    EXPECT_EQ(reel.GetPositionWithIndex(0), -680);
    EXPECT_EQ(reel.GetPositionWithIndex(1), -1020);
    EXPECT_EQ(reel.GetPositionWithIndex(3), -1700);
    EXPECT_EQ(reel.GetPositionWithIndex(9), -3740);
    // 18 * 340 = 6120, so one lap holds the nine symbols twice.
    EXPECT_EQ(reel.mLapEndPosition, -6120);
    EXPECT_EQ(reel.itemImages.size(), static_cast<std::size_t>(SlotsItemController::kStripImages));
    EXPECT_EQ(reel.diceImgs.size(), reel.itemImages.size());
}

TEST_F(SlotsReelTest, DefaultStripRepeatsAcrossTheLapSeamSoTheJumpDoesNotShow) {
    auto& reel = Reel(1);
    for (int image = 0; image < SlotsItemController::kStripImages; ++image) {
        // Image 4 shows symbol 1. Adding 9 before the second remainder keeps it from going
        // negative: for image 0, -4 becomes 5 and the symbol is 6.
        EXPECT_EQ(reel.SymbolOnImage(image), (((image - 4) % 9) + 9) % 9 + 1) << "image " << image;
    }
    // Images 18 apart are one lap apart and must look the same, or the jump back at the end of the
    // lap would be seen.
    EXPECT_EQ(reel.SymbolOnImage(1), reel.SymbolOnImage(19));
    EXPECT_EQ(reel.SymbolOnImage(0), reel.SymbolOnImage(18));
    EXPECT_EQ(reel.SymbolOnImage(2), reel.SymbolOnImage(20));
}

TEST_F(SlotsReelTest, StandingOnASymbolPutsImageThreeAboveItOnThePayLine) {
    auto& reel = Reel(2);
    for (int symbol = 1; symbol <= 9; ++symbol) {
        reel.SetToIndex(symbol);
        EXPECT_EQ(reel.StripPosition(), reel.GetPositionWithIndex(symbol));
        EXPECT_EQ(reel.SymbolOnPayLine(), symbol) << "symbol " << symbol;
        // Symbol 9, for example, is on the pay line through image 12.
        EXPECT_EQ(reel.SymbolOnImage(symbol + 3), symbol);
    }
}

// ---- result images ----

struct NeighbourCase {
    std::string name;
    int result;
    int reel;  // 1..3
    int below;
    int above;
};

void PrintTo(const NeighbourCase& c, std::ostream* out) { *out << c.name; }

class ResultImages : public SlotsReelTest, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(ResultImages, ShowTheResultOnThePayLineAndTheReelsOwnNeighbours) {
    const auto& c = GetParam();
    auto& reel = Reel(c.reel - 1);
    // The reel's number and its result are set first, because the neighbours depend on both.
    reel.Item_ID = c.reel;
    reel.Result_index = c.result;
    reel.ChangeImage_Result();
    EXPECT_EQ(reel.SymbolOnImage(c.result + 3), c.result);
    // The image with the lower number is the one below the pay line.
    EXPECT_EQ(reel.SymbolOnImage(c.result + 2), c.below);
    EXPECT_EQ(reel.SymbolOnImage(c.result + 4), c.above);
    EXPECT_FALSE(reel.IsImageBlurred(c.result + 3));
}

// The distance to the neighbours grows with the reel: one down and up on reel one, two on reel
// two, three down and four up on reel three. Numbers wrap within 1 to 9, so 3 - 3 = 0 becomes 9
// and 9 + 4 = 13 becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Neighbours, ResultImages,
    ::testing::Values(NeighbourCase{"three on reel one", 3, 1, 2, 4}, NeighbourCase{"three on reel two", 3, 2, 1, 5},
                      NeighbourCase{"three on reel three wraps below to nine", 3, 3, 9, 7},
                      NeighbourCase{"nine on reel one wraps above to one", 9, 1, 8, 1},
                      NeighbourCase{"nine on reel three", 9, 3, 6, 4},
                      NeighbourCase{"one on reel two wraps below to eight", 1, 2, 8, 3}),
    testsupport::NameField{});

TEST_F(SlotsReelTest, MovingStripIsBlurredAndHidesItsDiceMarkers) {
    auto& reel = Reel(0);
    // One marker is switched on first, so that the blur has something to hide.
    reel.diceImgs[4]->SetActive(true);
    reel.SetImageBlur(true);
    for (int image = 0; image < SlotsItemController::kStripImages; ++image) {
        EXPECT_TRUE(reel.IsImageBlurred(image));
        EXPECT_FALSE(reel.IsDiceShown(image));
    }
    // Images 4 and 8 carry symbols 1 and 5 on the default strip.
    EXPECT_EQ(reel.itemImages[4]->Sprite(), "img_1_blur");
    EXPECT_EQ(reel.itemImages[8]->Sprite(), "img_5_blur");
    EXPECT_EQ(reel.itemImages[8]->Atlas(), "1");  // symbols 5, 6 and 7 are the theme's own
    reel.SetImageBlur(false);
    EXPECT_EQ(reel.itemImages[4]->Sprite(), "img_1");
}

TEST_F(SlotsReelTest, ADieRidesOnThePayLineSymbolOfAReelThatCarriesOne) {
    auto& reel = Reel(0);
    reel.dice = {.featureOpen = true, .canTakeMore = false};
    reel.Result_index = 4;
    reel.HasDice = true;
    reel.SetDiceShow();
    // Result 4 stands on image 4 + 3 = 7, the only one that may carry the die.
    for (int image = 0; image < SlotsItemController::kStripImages; ++image) {
        EXPECT_EQ(reel.IsDiceShown(image), image == 7) << "image " << image;
    }
    reel.HasDice = false;
    // Changing HasDice alone leaves the markers as they are; SetDiceShow applies it.
    reel.SetDiceShow();
    EXPECT_FALSE(reel.IsDiceShown(7));
}

// ---- stopping at any frame rate ----

// Counts the physics steps a reel moves.
class StepCounter : public engine::Component {
public:
    // While this is null nothing is counted.
    SlotsItemController* reel = nullptr;
    int steps = 0;
    void FixedUpdate() override {
        if (reel && reel->mMove) {
            ++steps;
        }
    }
};

struct RateCase {
    std::string name;
    double fps;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class StopAtFrameRate : public SlotsReelTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(StopAtFrameRate, StopsOnItsResultAfterAsManyPhysicsStepsAsAtSixtyFramesPerSecond) {
    // Both spins use the same reel from the same symbol, so they have the same way to go and
    // differ only in the frame rate.
    auto spinAt = [this](double fps, int result) {
        auto& reel = Reel(2);
        reel.SetToIndex(5);
        auto& counter = reel.Owner().AddComponent<StepCounter>();
        counter.reel = &reel;
        reel.StartScroll(result, 2, false, false);
        // Gives up after 20 simulated seconds; the check below then reports a reel that is still
        // moving.
        for (int frame = 0; frame < 20 * fps && reel.mMove; ++frame) {
            Engine().Frame(1.0 / fps);
        }
        EXPECT_FALSE(reel.mMove);
        EXPECT_EQ(reel.state, SlotsItemMoveState::Idle);
        // An exact comparison: the reel must end on the symbol's position itself, not near it.
        EXPECT_EQ(reel.StripPosition(), reel.GetPositionWithIndex(result));
        EXPECT_EQ(reel.SymbolOnPayLine(), result);
        // Read out before the counter is destroyed.
        int steps = counter.steps;
        counter.Destroy();
        Engine().RunFrames(1);
        return steps;
    };
    int atSixty = spinAt(60, 8);
    int atRate = spinAt(GetParam().fps, 8);
    // Two spins that never moved would also be equal, so the reference must have taken some steps.
    EXPECT_GT(atSixty, 0);
    EXPECT_EQ(atRate, atSixty);
}

INSTANTIATE_TEST_SUITE_P(Rates, StopAtFrameRate,
                         ::testing::Values(RateCase{"30 fps", 30}, RateCase{"60 fps", 60}, RateCase{"144 fps", 144}),
                         testsupport::NameField{});

TEST_F(SlotsReelTest, AReelWithoutAResultTurnsWithoutEnd) {
    auto& reel = Reel(0);
    // A result of -1 means none is known yet. The reel must then stay in its Moving state, however
    // many laps it has done.
    reel.StartScroll(-1, 0, false, false);
    RunSeconds(30);
    EXPECT_TRUE(reel.mMove);
    EXPECT_EQ(reel.state, SlotsItemMoveState::Moving);
}

TEST_F(SlotsReelTest, WindsUpAgainstTheSpinAndOvershootsPastTheResultBeforeSettling) {
    auto& reel = Reel(0);
    reel.SetToIndex(2);
    float start = reel.StripPosition();
    reel.StartScroll(6, 0, false, false);
    float windUpTop = start;
    // Strip positions are negative, so 0 lies above all of them and the first sample replaces it.
    float lowestNearEnd = 0;
    while (reel.mMove) {
        // Taken before the step, because the step that reaches the top may also leave the wind-up
        // state; asking afterwards would miss the highest position.
        bool windingUp = reel.state == SlotsItemMoveState::BeforMove;
        // Steps the reel by hand, so that each position along the way can be seen and none is
        // passed over within a frame.
        reel.Step(0.02f);
        if (windingUp) {
            windUpTop = std::max(windUpTop, reel.StripPosition());
        }
        // Asked after the step, so the first sample is the position from which the reel starts
        // back, its lowest one.
        if (reel.state == SlotsItemMoveState::AfterMove_back) {
            lowestNearEnd = std::min(lowestNearEnd, reel.StripPosition());
        }
    }
    // A spin runs towards lower positions, so winding up raises the strip by Before_offset and the
    // overshoot goes After_offset below the result.
    EXPECT_EQ(windUpTop, start + static_cast<float>(reel.motion.Before_offset));
    EXPECT_EQ(lowestNearEnd, reel.GetPositionWithIndex(6) - static_cast<float>(reel.motion.After_offset));
    EXPECT_EQ(reel.StripPosition(), reel.GetPositionWithIndex(6));
}

}  // namespace
