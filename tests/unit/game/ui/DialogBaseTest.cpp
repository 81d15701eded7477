/*
 * Shows and hides a dialog built in code in each popup mode and checks where scale, position and
 * alpha end. JournalDialog records the hooks, so the tests can also tell which of them ran and in
 * what order. RunSeconds drives the animations, and a check made before it sees what Show does
 * within the call itself. Most cases run half a second, long enough for the animations to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUiTestSupport.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/DialogBase.h"
#include "support/CaseNames.h"

namespace {

using Mode = game::DialogBase::DialogPopupMode;

// Writes every hook it sees into a journal.
class JournalDialog : public game::DialogBase {
public:
    std::vector<std::string> journal;

protected:
    void OnBeginShow() override { journal.push_back("beginShow"); }
    void OnShowedOver() override { journal.push_back("showed"); }
    void OnBeginHide() override { journal.push_back("beginHide"); }
    void OnHidedOver() override { journal.push_back("hidden"); }
};

class DialogModes : public ::testing::Test, protected gameuitest::ScreenFixture {
protected:
    // The children are built before the component is added, because the dialog looks them up by
    // then: the test below finds them without running a frame. The mask's target alpha of 0.7
    // differs from 0 and 1, so a mask that was never faded can be told from one that was.
    JournalDialog& MakeDialog() {
        auto& object = canvas->CreateChild("popup");
        object.Local().Stretch();
        auto& mask = object.CreateChild("mask");
        mask.AddComponent<engine::ui::Image>();
        mask.AddComponent<engine::ui::AlphaGroup>();
        auto& content = object.CreateChild("content");
        content.AddComponent<engine::ui::AlphaGroup>();
        auto& dialog = object.AddComponent<JournalDialog>();
        dialog.mMaskAlpha = 0.7f;
        return dialog;
    }
};

TEST_F(DialogModes, FindsItsDirectChildren) {
    auto& dialog = MakeDialog();
    ASSERT_NE(dialog.mContent, nullptr);
    EXPECT_EQ(dialog.mContent->Name(), "content");
    EXPECT_NE(dialog.mContentGroup, nullptr);
    EXPECT_NE(dialog.mMask, nullptr);
    EXPECT_NE(dialog.mMaskGroup, nullptr);
}

TEST_F(DialogModes, ScaleOutbackShowEndsFullSizeWithContentAndMaskFadedIn) {
    auto& dialog = MakeDialog();
    bool showed = false;
    dialog.Show([&] { showed = true; }, Mode::ScaleOutbackWithAlpha);
    // The starting scale is set within Show, before any frame runs.
    EXPECT_FLOAT_EQ(dialog.Owner().Local().localScale.x, 0.85f);
    RunSeconds(0.5);
    EXPECT_TRUE(showed);
    EXPECT_FLOAT_EQ(dialog.Owner().Local().localScale.x, 1);
    EXPECT_FLOAT_EQ(dialog.ContentAlpha(), 1);
    EXPECT_FLOAT_EQ(dialog.MaskAlpha(), 0.7f);
    EXPECT_EQ(dialog.journal, (std::vector<std::string>{"beginShow", "showed"}));
}

TEST_F(DialogModes, HideRightAfterScaleOutbackShowEndsSmallAndTransparent) {
    auto& dialog = MakeDialog();
    bool hidden = false;
    dialog.Show({}, Mode::ScaleOutbackWithAlpha);
    // Only 0.05 s pass, so the hide starts while the show is still under way.
    RunSeconds(0.05);
    // With false the dialog outlives its hide and can still be inspected below.
    dialog.Hide([&] { hidden = true; }, false);
    RunSeconds(0.5);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(dialog.Owner().Local().localScale.x, 0.85f);
    EXPECT_FLOAT_EQ(dialog.ContentAlpha(), 0);
    EXPECT_FLOAT_EQ(dialog.MaskAlpha(), 0);
    EXPECT_EQ(dialog.journal, (std::vector<std::string>{"beginShow", "beginHide", "hidden"}))
        << "the interrupted show never completes";
}

TEST_F(DialogModes, ShowsRunOnRealTimeWhileTheGameIsPaused) {
    auto& dialog = MakeDialog();
    // Game time stands still, so the show can complete only if its animation ignores the time
    // scale.
    engine.Clock().SetTimeScale(0);
    bool showed = false;
    dialog.Show([&] { showed = true; }, Mode::ScaleOutbackWithAlpha);
    RunSeconds(0.5);
    EXPECT_TRUE(showed);
    engine.Clock().SetTimeScale(1);
}

struct MoveCase {
    const char* name;
    Mode mode;
    engine::Vec3 shownPosition;
    engine::Vec3 hiddenPosition;
    // The mask's alpha after the show: 0.7 where the mode fades the mask, 1 where it leaves it
    // alone.
    float shownMask;
};

class DialogMoves : public DialogModes, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DialogMoves, ShowAndHideEndWhereTheModeSays) {
    const auto param = GetParam();
    auto& dialog = MakeDialog();
    int showed = 0;
    int hidden = 0;
    dialog.Show([&] { ++showed; }, param.mode);
    RunSeconds(0.5);
    EXPECT_EQ(showed, 1);
    EXPECT_EQ(dialog.Owner().Local().localPosition, param.shownPosition);
    // A stretched object has a zero offset when it fills its parent, so the move must not leave it
    // shifted.
    EXPECT_EQ(dialog.Owner().Local().OffsetMax(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(dialog.MaskAlpha(), param.shownMask);

    dialog.Hide([&] { ++hidden; }, false);
    RunSeconds(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(dialog.Owner().Local().localPosition, param.hiddenPosition);
    // Hide takes no mode of its own; the one given to Show is kept, and it decides where the
    // dialog ends.
    EXPECT_EQ(dialog.mPopupMode, param.mode);
}

// The first mode leaves by 1280 upwards, the second by 1280 to the left. The immediate mode moves
// nothing, so its shown and hidden positions are equal.
INSTANTIATE_TEST_SUITE_P(
    Modes, DialogMoves,
    ::testing::Values(MoveCase{"OnlyWithMove", Mode::ShowOnlyWithMove, {0, 0, 0}, {0, 1280, 0}, 0.7f},
                      // No mask fade in this mode: the mask keeps the alpha it had.
                      MoveCase{
                          "FromRightMoveInto", Mode::ShowFromRightMoveInto, {0, 0, 0}, {-1280, 0, 0}, 1.0f},
                      MoveCase{"Immediate", Mode::ShowImmidiate, {0, 0, 0}, {0, 0, 0}, 1.0f}),
    testsupport::NameField{});

TEST_F(DialogModes, ImmediateModeCompletesAtOnce) {
    auto& dialog = MakeDialog();
    bool showed = false;
    dialog.Show([&] { showed = true; }, Mode::ShowImmidiate);
    // Checked with no frame run, so the callback must have come from within Show.
    EXPECT_TRUE(showed);
}

TEST_F(DialogModes, AnUndefinedModeOnlyAnnouncesTheShowAndHide) {
    auto& dialog = MakeDialog();
    bool called = false;
    // No mode has the value 9, so neither call starts an animation. The begin hooks still run, but
    // the callbacks and the closing hooks do not, even after half a second.
    dialog.Show([&] { called = true; }, static_cast<Mode>(9));
    dialog.Hide([&] { called = true; }, true);
    RunSeconds(0.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(dialog.journal, (std::vector<std::string>{"beginShow", "beginHide"}));
}

TEST_F(DialogModes, DelayedShowWaitsItsDelayOfGameTime) {
    auto& dialog = MakeDialog();
    bool showed = false;
    dialog.Show(
        0.5f, [&] { showed = true; }, Mode::ShowImmidiate);
    // The two runs reach 0.3 s and 0.6 s, one on each side of the 0.5 s delay. The immediate mode
    // adds no time of its own.
    RunSeconds(0.3);
    EXPECT_FALSE(showed);
    RunSeconds(0.3);
    EXPECT_TRUE(showed);
}

TEST_F(DialogModes, CloseButtonHidesAndDestroysTheDialog) {
    auto& dialog = MakeDialog();
    // The handle is taken while the object lives and turns false once it is destroyed. The
    // `dialog` reference must not be used after that.
    auto handle = dialog.Owner().GetHandle();
    dialog.Show({}, Mode::ShowImmidiate);
    dialog.OnClickClose();
    RunSeconds(0.1);
    EXPECT_FALSE(handle);
}

}  // namespace
