/*
 * Pauses the app, moves the clock and resumes, to check from which length of absence the
 * connection-lost dialog opens.
 */
#include <gtest/gtest.h>

#include "GameUiTestSupport.h"
#include "game/core/GameToolTime.h"
#include "game/ui/DialogUI.h"
#include "game/ui/LoadingUI.h"
#include "support/CaseNames.h"

namespace {

struct AwayCase {
    const char* name;
    double secondsAway;
    bool dialogOpens;
};

class BackgroundRule : public ::testing::TestWithParam<AwayCase>, protected gameuitest::ScreenFixture {};

TEST_P(BackgroundRule, LongAbsenceOpensTheConnectionLostDialog) {
    auto& dialog = LoadPanel<game::DialogUI>("DialogUI");
    LoadPanel<game::LoadingUI>("LoadingUI");
    // Runs after both panels are loaded, so that the manager can find them.
    manager->FindPanels();

    engine.RaisePause(true);
    // The clock moves between pause and resume with no frame run, so the absence is exactly the
    // case's seconds.
    clock->Advance(GetParam().secondsAway);
    engine.RaisePause(false);
    RunSeconds(1);
    EXPECT_EQ(dialog.IsOpen(), GetParam().dialogOpens);
    if (GetParam().dialogOpens) {
        EXPECT_EQ(manager->appPauseTime, game::GameTool::GetTimestamp())
            << "the pause time restarts at the return";
    }
}

// The limit itself counts as too long: 1799 s keep the game and 1800 s open the dialog.
INSTANTIATE_TEST_SUITE_P(Minutes, BackgroundRule,
                         ::testing::Values(AwayCase{"TwentyNineMinutesKeepTheGame", 29 * 60, false},
                                           AwayCase{"ASecondShortOfHalfAnHourKeepsTheGame", 30 * 60 - 1,
                                                    false},
                                           AwayCase{"HalfAnHourOpensTheDialog", 30 * 60, true},
                                           AwayCase{"ThirtyOneMinutesOpenTheDialog", 31 * 60, true}),
                         testsupport::NameField{});

}  // namespace
