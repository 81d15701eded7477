// The machine's panel: what it shows, the spin button's press and hold, the
// stop button, and the extra-spin offer at the end of a visit with each of
// its endings (watched, declined, run out, no ad).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SlotsFixture.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerHooks.h"
#include "support/CaseNames.h"

namespace {

using slotstest::Reward;

// Adds two things to the slots fixture: the English texts, loaded before any test body so that
// labels can be compared with them, and a list of the tip keys the code asks to open.
class SlotsUITest : public slotstest::SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        bool loaded = false;
        // The load is an engine task and moves on only as frames run, so RunUntil has to turn the
        // engine until the callback sets the flag.
        Engine().Tasks().Start(game::LocalizationManager::Instance().LoadLanguageConfig(
            game::GameLanguage::English, true, [&] { loaded = true; }));
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
        // Takes the place of the tip display and records the key itself, not its translated text,
        // so tests compare tips by key.
        game::ServerHooks::Get().openTips = [this](const std::string& key) { tips.push_back(key); };
    }

    // Expected labels are looked up by key in the same table the panel uses, so rewording a text
    // does not break the tests.
    static std::string Text(const char* key) { return game::LocalizationManager::Instance().Get(key); }
    bool StopShown() { return panel_->btn_slot_stop->Owner().ActiveSelf(); }

    // Two losing spins end a visit of two in the extra-spin offer's group: the offer opens.
    void EndInTheOffer() {
        // Both planned rewards are order 1 with amount 0, which makes each of the two spins a
        // losing one. The group is set before they are played, because the offer is decided when
        // the last spin ends.
        Login(2, {Reward(1, 0), Reward(1, 0)});
        SetGroup(&game::ABtextTag::main_slots_again, "B");
        OpenOn(8);
        ASSERT_TRUE(SpinToTheEnd());
        ASSERT_TRUE(SpinToTheEnd());
        ASSERT_TRUE(panel_->IsWatchAdOpen());
    }

    std::vector<std::string> tips;
};

// ---- what the panel shows ----

TEST_F(SlotsUITest, OpensOnlyForAThemeWithSpinsLeftAndShowsItsArtAndJackpot) {
    Api().ConfigMgr().Init(game::JsonValue::parse(R"({"slots_configs":[{"id":8,"jackpot":45}]})"));
    auto& login = Login(6, {Reward(2, 10)});
    // The status list counts from 0 while theme ids count from 1, so index 6 empties theme 7 and
    // leaves theme 8 with its six spins.
    login.slots_info.status[6] = 0;
    panel_->OpenUI(7);
    EXPECT_FALSE(panel_->IsOpen());
    panel_->OpenUI(8);
    EXPECT_TRUE(panel_->IsOpen());
    EXPECT_EQ(slots_->ThemeID(), 8);
    EXPECT_EQ(panel_->img_bg->Atlas(), "8");
    EXPECT_EQ(panel_->img_slots_bg->Sprite(), "img_bg_slots");
    EXPECT_EQ(panel_->img_jackpot_icon->Sprite(), "img_7");
    EXPECT_EQ(panel_->txt_jackpot_money_amount->Value(), Text("str_doller") + "45");
    EXPECT_EQ(panel_->txt_title->Value(), Text("str_slots_theme_8"));
    EXPECT_FALSE(StopShown());
    EXPECT_FALSE(panel_->IsWatchAdOpen());
}

struct CountCase {
    std::string name;
    int spinsLeft;
    const char* tip;
};

// GoogleTest calls this to print a parameter, so a failing case shows its name.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class SpinCount : public SlotsUITest, public ::testing::WithParamInterface<CountCase> {};

// The panel is never opened here: setting the theme and refreshing is enough to fill both labels.
TEST_P(SpinCount, ShowsTheSpinsLeftAndTheTipForThem) {
    const auto& c = GetParam();
    Login(c.spinsLeft, {Reward(2, 10)});
    panel_->SetSlotsThemeType(1);
    panel_->RefreshSpinCount();
    EXPECT_EQ(panel_->txt_spin_count->Value(), std::to_string(c.spinsLeft));
    EXPECT_EQ(panel_->txt_tips->Value(), Text(c.tip));
}

// Five and four stand on the two sides of the change of tip: five still shows txt_254, four
// already shows txt_256.
INSTANTIATE_TEST_SUITE_P(Counts, SpinCount,
                         ::testing::Values(CountCase{"six left", 6, "txt_254"}, CountCase{"five left", 5, "txt_254"},
                                           CountCase{"four left", 4, "txt_256"}, CountCase{"one left", 1, "txt_256"}),
                         testsupport::NameField{});

TEST_F(SlotsUITest, ASpinShowsTheGoodLuckTipAndHidesTheGuideHand) {
    Login(6, {Reward(2, 10)});
    OpenOn(1);
    EXPECT_TRUE(panel_->obj_hand->ActiveSelf());  // no visit finished yet
    slots_->StartSlots(true);
    // No frame runs between the start and these checks, so the tip and the hand must change within
    // StartSlots itself.
    EXPECT_EQ(panel_->txt_tips->Value(), Text("txt_255"));
    EXPECT_FALSE(panel_->obj_hand->ActiveSelf());
}

// The dice values are written into the live login record before the panel opens, as opening draws
// them. A later change to the record shows only after RefreshDice.
TEST_F(SlotsUITest, TheDicePanelShowsTheProgressTowardsTheNextDie) {
    auto& login = Login(6, {Reward(2, 10)});
    SetGroup(&game::ABtextTag::dice, "B");
    login.slots_info.total_play_slots = 10;
    login.map_info.seed = 3;
    login.slots_info.dice_rate = 50;
    login.slots_info.dice = 2;
    OpenOn(1);
    EXPECT_TRUE(panel_->obj_panel_dice->ActiveSelf());
    EXPECT_EQ(panel_->txt_dice_rate->Value(), "50%");
    EXPECT_EQ(panel_->txt_dice_amount->Value(), "2");
    EXPECT_FLOAT_EQ(panel_->img_fill_bar->FillAmount(), 0.5f);
    login.slots_info.dice = 30;  // the board holds no more dice
    panel_->RefreshDice();
    EXPECT_EQ(panel_->txt_dice_rate->Value(), "0%");
    // The bar does not go down to nothing: at 0% it still keeps 0.12 of its fill.
    EXPECT_FLOAT_EQ(panel_->img_fill_bar->FillAmount(), 0.12f);
}

TEST_F(SlotsUITest, DiceOfAWinFlyToTheDicePanelAndAddTheirProgress) {
    auto& login = Login(6, {Reward(3, 10, game::RewardKind::chips, 10)});
    SetGroup(&game::ABtextTag::dice, "B");
    login.slots_info.total_play_slots = 10;
    login.map_info.seed = 3;
    login.slots_info.dice_rate = 20;
    int flights = 0;
    // Reports the arrival at once instead of animating, so the progress is added without waiting
    // for a flight.
    game::SlotsVisitHooks::Get().flyDice = [&](engine::Vec2, engine::Vec2, std::function<void()> arrived) {
        ++flights;
        arrived();
    };
    OpenOn(1);
    ASSERT_TRUE(SpinToTheEnd());
    // Two flights share one reward of 10 progress: 20 + 10 gives 30, so the reward is not added
    // once per flight.
    EXPECT_EQ(flights, 2);
    EXPECT_EQ(Api().PlayerData().DiceRate(), 30);
    EXPECT_EQ(panel_->txt_dice_rate->Value(), "30%");
}

TEST_F(SlotsUITest, TheBlitzPanelShowsOnlyInItsGroupAndFollowsTheCharge) {
    Login(6, {Reward(2, 10)});
    OpenOn(1);
    EXPECT_FALSE(panel_->obj_panel_blitz->ActiveSelf());
    SetGroup(&game::ABtextTag::promotion_slots, "B");  // the blitz test reads this tag
    panel_->RefreshBlitz();
    EXPECT_TRUE(panel_->obj_panel_blitz->ActiveSelf());
    // Setting the charge moves the bar without another RefreshBlitz; 40 becomes a fill of 0.4.
    game::GameData::SetBlitzFillAmount(40);
    EXPECT_FLOAT_EQ(panel_->img_blitz_fill_bar->FillAmount(), 0.4f);
}

TEST_F(SlotsUITest, TheSoundButtonTogglesTheSoundAndShowsItsFace) {
    Login(6, {Reward(2, 10)});
    OpenOn(1);
    // The state is read first and the checks are relative to it, so the test holds whichever way
    // the sound starts.
    bool on = game::GameData::Sound();
    panel_->OnClickVoiceBtn();
    EXPECT_EQ(game::GameData::Sound(), !on);
    EXPECT_EQ(panel_->voice_open->ActiveSelf(), !on);
    EXPECT_EQ(panel_->voice_close->ActiveSelf(), on);
}

// ---- the spin button ----

TEST_F(SlotsUITest, AShortPressStartsOneSpinWithoutAutoSpin) {
    Login(6, {Reward(2, 10), Reward(2, 10)});
    OpenOn(1);
    panel_->OnPressDown();
    // Shorter than the one-second hold, so nothing has started yet; the single spin begins on
    // release.
    RunSeconds(0.3);
    EXPECT_FALSE(slots_->IsSlotsAct());
    panel_->OnPressUp();
    EXPECT_TRUE(slots_->IsSlotsAct());
    EXPECT_FALSE(slots_->IsAutoSlot());
    EXPECT_FALSE(StopShown());
}

TEST_F(SlotsUITest, HoldingTheSpinButtonOneSecondStartsAutoSpinOnceBeforeItIsLifted) {
    Login(6, {Reward(2, 10), Reward(2, 10), Reward(2, 10)});
    OpenOn(1);
    panel_->OnPressDown();
    // At 60 frames a second this runs 61 frames, about 1.017 seconds, just past the hold time.
    RunSeconds(1.02);
    EXPECT_TRUE(slots_->IsSlotsAct());
    EXPECT_TRUE(slots_->IsAutoSlot());
    EXPECT_TRUE(StopShown());
    panel_->OnPressUp();  // lifting afterwards changes nothing
    EXPECT_TRUE(slots_->IsAutoSlot());
    // A spin enters the queue when it is settled, so two entries prove that a second spin ran
    // without another press.
    ASSERT_TRUE(RunUntil([this] { return Api().SyncData().cache.data.size() >= 2; }));
    EXPECT_TRUE(slots_->IsAutoSlot());  // the next spin started by itself
}

TEST_F(SlotsUITest, TheStopButtonEndsAutoSpinAfterTheRunningSpin) {
    Login(6, {Reward(2, 10), Reward(2, 10)});
    OpenOn(1);
    panel_->OnPressDown();
    RunSeconds(1.02);
    panel_->OnClickStop();
    EXPECT_FALSE(slots_->IsAutoSlot());
    EXPECT_FALSE(StopShown());
    ASSERT_TRUE(RunUntil([this] { return !slots_->IsSlotsAct(); }));
    // Leaves time for a further spin to start if auto-spin were still on; the single queued entry
    // below confirms that none did.
    RunSeconds(2);
    EXPECT_FALSE(slots_->IsSlotsAct());
    EXPECT_EQ(Api().SyncData().cache.data.size(), 1U);
}

TEST_F(SlotsUITest, AutoSpinRunsTheThemeToItsEndAndTheVisitEndsOnTheWheel) {
    Login(3, {Reward(2, 10), Reward(1, 0), Reward(4, 30)});
    OpenOn(1);
    panel_->OnPressDown();
    RunSeconds(1.02);
    ASSERT_TRUE(RunUntil([this] { return visit.wheelOpenings > 0; }));
    EXPECT_FALSE(panel_->IsOpen());
    EXPECT_FALSE(slots_->IsAutoSlot());
    // The three planned rewards add up: 10 + 0 + 30.
    EXPECT_EQ(game::GameData::Chips(), 40);
    EXPECT_EQ(game::GameData::SpinCount(), 1);
}

// ---- the extra-spin offer ----

TEST_F(SlotsUITest, TheOfferCountsDownFromTenAndEndsTheVisitWhenItRunsOut) {
    EndInTheOffer();
    EXPECT_EQ(panel_->txt_cd_timer->Value(), "9s");
    EXPECT_TRUE(log.Contains("Slots_extra5_ad_pop"));
    RunSeconds(5);
    EXPECT_EQ(panel_->txt_cd_timer->Value(), "4s");
    EXPECT_EQ(visit.wheelOpenings, 0);
    // The label stood at 4s, so 4.1 seconds carry the countdown just past its end.
    RunSeconds(4.1);
    EXPECT_FALSE(panel_->IsWatchAdOpen());
    EXPECT_FALSE(panel_->btn_watchad->Interactable());
    EXPECT_EQ(visit.wheelOpenings, 1);
    EXPECT_TRUE(log.Contains("Slots_extra5_ad_closed"));
}

TEST_F(SlotsUITest, DecliningTheOfferEndsTheVisitAtOnce) {
    EndInTheOffer();
    panel_->OnClickCancelWatchAD();
    EXPECT_FALSE(panel_->IsWatchAdOpen());
    EXPECT_EQ(visit.wheelOpenings, 1);
    EXPECT_EQ(game::GameData::TotalSlots(), 1);
    // Longer than the whole countdown: if it were still running, it would end the visit again and
    // the wheel would open a second time.
    RunSeconds(12);
    EXPECT_EQ(visit.wheelOpenings, 1);  // the countdown stopped with the offer
}

// The missing ad disables the button only for a moment, while the countdown goes on underneath:
// 1.6 + 9 seconds outlast its ten, and the visit ends.
TEST_F(SlotsUITest, WithoutAnAdTheOfferStaysWithTheNoVideoTipAndItsCountdown) {
    EndInTheOffer();
    panel_->OnClickWatchAD();
    EXPECT_EQ(tips, std::vector<std::string>{"str_dialog_des_noad"});
    EXPECT_TRUE(log.Contains("Ad_not_ready"));
    EXPECT_TRUE(log.Contains("Slots_extra5_ad_failed"));
    EXPECT_TRUE(panel_->IsWatchAdOpen());
    EXPECT_FALSE(panel_->btn_watchad->Interactable());
    RunSeconds(1.6);
    EXPECT_TRUE(panel_->btn_watchad->Interactable());
    RunSeconds(9);
    EXPECT_EQ(visit.wheelOpenings, 1);
}

TEST_F(SlotsUITest, TheSyncedExtraSpinsStartOnTheirOwn) {
    EndInTheOffer();
    auto& login = Api().PlayerData().LoginData();
    // Plays the part of the server's grant: index 7 is theme 8, which had no spins left. The
    // callback reads the record, so it must be filled before the call.
    login.slots_info.status[7] = 5;
    login.slots_info.rewards = {Reward(2, 10)};
    panel_->WatchADCallBack();
    EXPECT_FALSE(panel_->IsWatchAdOpen());
    EXPECT_EQ(slots_->ResultNotHit(), 0);
    EXPECT_TRUE(slots_->IsAutoSlot());
    EXPECT_TRUE(slots_->IsSlotsAct());
    // Still five although a spin is already running: the count goes down when a spin is settled,
    // not when it starts.
    EXPECT_EQ(panel_->txt_spin_count->Value(), "5");
}

TEST_F(SlotsUITest, ExtraSpinsThatDidNotArriveEndTheVisit) {
    EndInTheOffer();
    // The record still has no spins for the theme, so the callback ends the visit instead of
    // starting one.
    panel_->WatchADCallBack();
    EXPECT_FALSE(slots_->IsSlotsAct());
    EXPECT_EQ(visit.wheelOpenings, 1);
}

TEST_F(SlotsUITest, OneLosingSpinInTheVisitEndsItWithoutTheOffer) {
    // Same theme, group and number of spins as in EndInTheOffer; only the first spin's win
    // differs, which leaves one loss, too few for the offer.
    Login(2, {Reward(2, 10), Reward(1, 0)});
    SetGroup(&game::ABtextTag::main_slots_again, "B");
    OpenOn(8);
    ASSERT_TRUE(SpinToTheEnd());
    ASSERT_TRUE(SpinToTheEnd());
    EXPECT_FALSE(panel_->IsWatchAdOpen());
    EXPECT_EQ(visit.wheelOpenings, 1);
}

}  // namespace
