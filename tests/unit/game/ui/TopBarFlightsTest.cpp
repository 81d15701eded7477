// The top bar's flights over the logged-in screens: where the coins of a
// payout land, which floating text they start and when the payout's
// completion runs.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/ui/FunctionBtnsUI.h"
#include "game/ui/TopUI.h"
#include "game/ui/effects/AnimationController.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/FloatTextEffect.h"
#include "game/ui/effects/FlyEffect.h"
#include "game/ui/effects/FlyImageEffect.h"
#include "support/CaseNames.h"
#include "support/LobbyScreens.h"

namespace {

using game::CurrencyType;

// Long enough for every coin to land and its floating text to end.
constexpr double kFlightSeconds = 4;

// Positions are compared in world space, so a coin and its target may sit under different parents.
// Tests call StartGame before they touch the top bar, and change the login answer before that if
// they need a different player.
class TopBarFlights : public testsupport::LobbyScreens {
protected:
    game::TopUI& Top() { return Panel<game::TopUI>(); }
    // The coins stay in this list after landing, hidden at the place they reached, which is why
    // the tests can loop over it once the flights are over.
    const std::vector<game::FlyImageEffect*>& Coins() { return Top().flights.list_flyImageEffects; }

    static engine::Vec3 WorldOf(const engine::GameObject& object) { return game::EffectSpace::WorldPosition(object); }
    // Compares x and y only; depth is ignored. At 100 canvas units to a world unit the tolerance
    // of 0.001 is a tenth of a canvas unit.
    static void ExpectAt(const engine::GameObject& object, engine::Vec3 where, const std::string& what) {
        engine::Vec3 at = WorldOf(object);
        EXPECT_NEAR(at.x, where.x, 1e-3) << what;
        EXPECT_NEAR(at.y, where.y, 1e-3) << what;
    }
    // Goes the opposite way to CanvasToWorld: the offset from the world position of canvas point
    // (0, 0), times 100. An object 1.5 world units right of that origin gives x = 150. The flights
    // that take a start and an end expect such points.
    engine::Vec2 CanvasPointOf(const engine::GameObject& object) {
        engine::Vec3 world = WorldOf(object);
        engine::Vec3 origin = game::EffectSpace::CanvasToWorld(object, {0, 0});
        return {(world.x - origin.x) * 100, (world.y - origin.y) * 100};
    }
};

// ---- one currency ----

struct CurrencyCase {
    // Names the case both in the test's name, through NameField, and in failure messages, through
    // PrintTo.
    std::string name;
    CurrencyType currency = CurrencyType::chips;
    float amount = 0;
    std::string icon;
    // Where its coins land and which text says how many.
    std::function<engine::GameObject&(game::TopUI&)> target;
    std::function<game::FloatTextEffect*(game::TopUI&)> text;
    // The whole floating text, plus sign included.
    std::string shown;
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as the raw
// bytes of the struct.
void PrintTo(const CurrencyCase& entry, std::ostream* os) { *os << entry.name; }

// The screens' fixture already is a test, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class CurrencyFlight : public TopBarFlights, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(CurrencyFlight, CoinsLandOnTheirTargetAndThenSayHowMany) {
    const auto& c = GetParam();
    StartGame();
    int done = 0;
    Top().PlayIconFlyEffect([&] { ++done; }, c.currency, c.amount, false);
    // Early enough to catch the first coin still in flight, visible and with its icon.
    RunSeconds(0.1);
    ASSERT_FALSE(Coins().empty());
    EXPECT_TRUE(Coins().front()->Owner().ActiveSelf());
    EXPECT_EQ(Coins().front()->Owner().GetComponent<engine::ui::Image>()->Sprite(), c.icon);
    RunSeconds(kFlightSeconds);
    // Each coin has to end on the target, not just the first.
    for (auto* coin : Coins()) {
        ExpectAt(coin->Owner(), WorldOf(c.target(Top())), coin->Owner().Name());
        EXPECT_FALSE(coin->Owner().ActiveSelf()) << "a landed coin hides";
    }
    EXPECT_EQ(c.text(Top())->text->Value(), c.shown);
    // Several coins fly, yet the count must be one: the callback belongs to the payout and not to
    // a coin.
    EXPECT_EQ(done, 1) << "the payout's completion runs once, at the end of the text";
}

// The three currencies differ in number format: 1500 chips go through SimplifyNumber, 12.5 of
// money is padded to "+12.50", and 5 spins stay a plain "+5". Spins also land on an end point of
// their own instead of a balance icon.
INSTANTIATE_TEST_SUITE_P(
    Currencies, CurrencyFlight,
    ::testing::Values(
        CurrencyCase{"chips", CurrencyType::chips, 1500, "icon_chips",
                     [](game::TopUI& top) -> engine::GameObject& { return top.img_chips->Owner(); },
                     [](game::TopUI& top) { return top.flights.chips_txt_effect; },
                     "+" + game::GameTool::SimplifyNumber(1500)},
        CurrencyCase{"money with two decimals", CurrencyType::money, 12.5f, "icon_money",
                     [](game::TopUI& top) -> engine::GameObject& { return top.img_money->Owner(); },
                     [](game::TopUI& top) { return top.flights.money_txt_effect; }, "+12.50"},
        CurrencyCase{"slot spins", CurrencyType::slots, 5, "icon_slots",
                     [](game::TopUI& top) -> engine::GameObject& { return *top.flights.fly_end_slots; },
                     [](game::TopUI& top) { return top.flights.slots_txt_effect; }, "+5"}),
    testsupport::NameField{});

// A card payout starts no coin here and its completion is dropped, so a caller must not make
// further progress depend on the callback for such a currency.
TEST_F(TopBarFlights, AnotherCurrencyFliesNothingAndNeverCallsBack) {
    StartGame();
    int done = 0;
    Top().PlayIconFlyEffect([&] { ++done; }, CurrencyType::card, 1, false);
    RunSeconds(kFlightSeconds);
    for (auto* coin : Coins()) {
        EXPECT_FALSE(coin->Owner().ActiveSelf());
    }
    EXPECT_EQ(done, 0);
}

TEST_F(TopBarFlights, ASlotWinSendsThreeChipsIntoThePiggyBank) {
    // Has to be set before StartGame, which logs in with this answer; the tag is what makes the
    // piggy bank's button appear.
    login["abtest_tags"]["money_box"] = "B";
    StartGame();
    auto& buttons = Panel<game::FunctionBtnsUI>();
    ASSERT_TRUE(buttons.btn_piggyBankEntrance->Owner().ActiveSelf());
    // The last argument marks a win from the slots. The completion is left empty, so the flight
    // also has to end properly without one.
    Top().PlayIconFlyEffect({}, CurrencyType::chips, 1000, true);
    RunSeconds(kFlightSeconds);
    engine::Vec3 piggy = WorldOf(buttons.btn_piggyBankEntrance->Owner());
    for (std::size_t i = 0; i < Coins().size(); ++i) {
        // Coins 0, 1 and 2 go to the piggy bank and the ones from index 3 on to the chip balance.
        engine::Vec3 target = i < 3 ? piggy : WorldOf(Top().img_chips->Owner());
        ExpectAt(Coins()[i]->Owner(), target, "coin " + std::to_string(i));
    }
}

// The piggy bank is available here as well; only the last argument differs from the test before,
// so it alone decides where the first three coins go.
TEST_F(TopBarFlights, AWinOutsideTheSlotsKeepsEveryChipForTheBalance) {
    login["abtest_tags"]["money_box"] = "B";
    StartGame();
    Top().PlayIconFlyEffect({}, CurrencyType::chips, 1000, false);
    RunSeconds(kFlightSeconds);
    for (auto* coin : Coins()) {
        ExpectAt(coin->Owner(), WorldOf(Top().img_chips->Owner()), coin->Owner().Name());
    }
}

// The coins alternate between the currencies: even indices fly to the chips, odd ones to the
// money. Each of the two texts runs the same completion, so it is called twice, and a caller that
// must act once has to count.
TEST_F(TopBarFlights, ChipsAndMoneyFlyTogetherAndEachTextCallsBack) {
    StartGame();
    int done = 0;
    Top().PlayCoinFlyEffect([&] { ++done; }, 2000, 0.75f);
    RunSeconds(kFlightSeconds);
    for (std::size_t i = 0; i < Coins().size(); ++i) {
        auto& target = i % 2 == 1 ? Top().img_money->Owner() : Top().img_chips->Owner();
        ExpectAt(Coins()[i]->Owner(), WorldOf(target), "coin " + std::to_string(i));
    }
    EXPECT_EQ(Top().flights.chips_txt_effect->text->Value(), "+" + game::GameTool::SimplifyNumber(2000));
    EXPECT_EQ(Top().flights.money_txt_effect->text->Value(), "+0.75");
    EXPECT_EQ(done, 2);
}

// With a money amount of 0 the alternation is off: odd coins fly to the chips too, and the
// completion runs once instead of twice.
TEST_F(TopBarFlights, ChipsWithoutMoneyAreAllChips) {
    StartGame();
    int done = 0;
    Top().PlayCoinFlyEffect([&] { ++done; }, 2000, 0);
    RunSeconds(kFlightSeconds);
    for (auto* coin : Coins()) {
        ExpectAt(coin->Owner(), WorldOf(Top().img_chips->Owner()), coin->Owner().Name());
    }
    EXPECT_EQ(done, 1);
}

TEST_F(TopBarFlights, TheWheelsPrizeLandsWhereItIsSentThenSaysHowMuch) {
    StartGame();
    int done = 0;
    // Both ends are read from the live layout, so the test follows the objects if they are moved.
    engine::Vec2 from = CanvasPointOf(*Top().flights.fly_begin);
    engine::Vec2 to = CanvasPointOf(Top().img_money->Owner());
    Top().PlaySpinFlyAnim([&] { ++done; }, from, to, {"wheel", "img_sector_money"}, CurrencyType::money, 0.3f);
    RunSeconds(0.2);
    EXPECT_TRUE(Top().fly_Effect->Owner().ActiveSelf());
    RunSeconds(kFlightSeconds);
    ExpectAt(Top().fly_Effect->Owner(), WorldOf(Top().img_money->Owner()), "prize");
    EXPECT_FALSE(Top().fly_Effect->Owner().ActiveSelf());
    // Money keeps two decimals even for a round tenth: 0.3 reads "+0.30".
    EXPECT_EQ(Top().flights.money_txt_effect->text->Value(), "+0.30");
    EXPECT_EQ(done, 1);
}

// Unlike the coin payout, this flight does serve the card currency. The callback must still be
// pending after 0.2 s and have run by 1.2 s.
TEST_F(TopBarFlights, AnItemPrizeCallsBackOnArrival) {
    StartGame();
    int done = 0;
    engine::Vec2 from = CanvasPointOf(*Top().flights.fly_begin);
    Top().PlaySpinFlyAnim([&] { ++done; }, from, {100, 100}, {"wheel", "img_spin_item_1"}, CurrencyType::card, 1);
    RunSeconds(0.2);
    EXPECT_EQ(done, 0);
    RunSeconds(1);
    EXPECT_EQ(done, 1);
}

// Each die needs a free icon from a pool of three. A request that finds none is dropped together
// with its callback, not queued.
TEST_F(TopBarFlights, DiceFlyFromTheReelToTheDicePanelUntilThePoolIsBusy) {
    StartGame();
    auto& pool = Top().dice_fly_Effects;
    ASSERT_EQ(pool.size(), 3u);
    int arrived = 0;
    engine::Vec2 to{700, 900};
    // All four start before a frame runs, so no icon can be freed between them.
    for (int i = 0; i < 4; ++i) {
        Top().PlayDiceFlyAnim([&] { ++arrived; }, {200, 400}, to);
    }
    RunSeconds(2);
    EXPECT_EQ(arrived, 3) << "the fourth die had no free icon and did not fly";
    engine::Vec3 end = game::EffectSpace::CanvasToWorld(Top().Owner(), to);
    for (auto* die : pool) {
        ExpectAt(die->Owner(), end, die->Owner().Name());
        EXPECT_FALSE(die->Owner().ActiveSelf());
    }
    // Had the fourth die been queued, its callback would have been counted here too and the total
    // would be 5.
    Top().PlayDiceFlyAnim([&] { ++arrived; }, {200, 400}, to);
    RunSeconds(2);
    EXPECT_EQ(arrived, 4) << "landed icons are free again";
}

TEST_F(TopBarFlights, BlitzOpeningHidesAfterItsClipAndCallsBack) {
    StartGame();
    int done = 0;
    Top().PlayBlitzOpenUIAnim([&] { ++done; });
    auto& anim = Top().anim_blitz_open->Owner();
    EXPECT_TRUE(anim.ActiveSelf());
    // The times follow the clip's own length, so editing the clip keeps the test valid: the checks
    // fall 0.1 s before and 0.1 s after its end.
    double length = Top().anim_blitz_open->clip->Length();
    RunSeconds(length - 0.1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(anim.ActiveSelf());
    RunSeconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(anim.ActiveSelf());
}

TEST_F(TopBarFlights, ChipsBurstShowsAndGoes) {
    StartGame();
    auto* burst = Top().chips_vfx->GetComponent<engine::ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(Top().chips_vfx->ActiveSelf()) << "hidden until a six bursts";
    Top().PlayChipfVFX();
    // Checked before a frame runs: the call itself shows the object, while the particles are only
    // looked at 0.1 s later.
    EXPECT_TRUE(Top().chips_vfx->ActiveSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(burst->IsPlaying());
    RunSeconds(3);
    EXPECT_FALSE(burst->IsPlaying());
}

}  // namespace
