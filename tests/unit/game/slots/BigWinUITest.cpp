/*
 * Drives the big-win panel from outside and checks both what it displays and what it answers
 * through the callback given to OpenUI. The fixture's Open appends each decision to `answers`, so
 * a win decided twice shows up as an extra entry. A win that reaches its limit normally plays its
 * display first, then waits on the ad offer and is answered later; a smaller one is answered
 * before OpenUI returns. Tests of the offer therefore run simulated time between opening the win
 * and accepting, declining or closing.
 */
#include "game/slots/BigWinUI.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "WheelFixture.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/slots/SlotsAsset.h"
#include "game/slots/SlotsVisitHooks.h"
#include "game/ui/effects/ScaleDampEffect.h"
#include "support/CaseNames.h"

namespace {

using game::CurrencyType;

// Every answer the panel gave for a win.
struct Answer {
    bool doubled = false;
    // Both stay empty for a win paid single; a paid ad fills them in.
    std::optional<std::string> network_name;
    std::optional<std::string> network_id;
};

class BigWin : public wheeltest::WheelFixture {
protected:
    void SetUp() override {
        WheelFixture::SetUp();
        Login({}, 1);
    }

    const game::SlotsAsset& Limits() const { return config_->Table<game::SlotsAsset>(); }

    // Passes on the result of OpenUI: true means the panel kept the win and will decide later,
    // false means the callback has already run and `answers` holds the decision.
    bool Open(float amount, CurrencyType currency) {
        return bigWin_->OpenUI(
            amount, currency,
            [this](bool doubled, const std::optional<std::string>& name, const std::optional<std::string>& id) {
                answers.push_back({doubled, name, id});
            },
            -1);
    }
    // The offer is a part of the panel with its own visibility, so it can be gone while the panel
    // itself is still closing.
    bool OfferShown() const { return bigWin_->adobj->ActiveSelf(); }
    // The display's bounce and its pause, with a little to spare.
    void RunThroughTheDisplay() { RunSeconds(4); }

    std::vector<Answer> answers;
};

// ---- which wins show ----

struct WinCase {
    std::string name;
    // Multiplied by the configured limit in the test, so the cases stay valid when the
    // configuration changes.
    float amount;  // in units of the currency's limit
    CurrencyType currency;
    bool big;
    bool epic;
};

void PrintTo(const WinCase& c, std::ostream* out) { *out << c.name; }

class WinThreshold : public BigWin, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinThreshold, ShowsTheDisplayOfItsCurrencyFromItsLimitAndPaysSmallerWinsAtOnce) {
    const WinCase& c = GetParam();
    const float limit = c.currency == CurrencyType::money ? Limits().EpicWin_limit : Limits().BigWin_limit;
    // A factor of 1.0 gives exactly the limit, which proves that the limit itself already counts
    // as big. With a limit of 200, the factor 0.99 gives about 198 and must be paid at once.
    const bool kept = Open(c.amount * limit, c.currency);
    const bool shown = c.big || c.epic;
    EXPECT_EQ(kept, shown);
    // No frame has run since the call, so a panel that is still opening counts as shown too.
    EXPECT_EQ(bigWin_->IsOpen() || bigWin_->IsOpening(), shown);
    EXPECT_EQ(bigWin_->bigwin_effect->Owner().ActiveSelf(), c.big);
    EXPECT_EQ(bigWin_->epicwin_effect->Owner().ActiveSelf(), c.epic);
    if (shown) {
        EXPECT_TRUE(answers.empty()) << "the offer decides later";
    } else {
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_FALSE(answers[0].doubled);
        EXPECT_FALSE(answers[0].network_name.has_value());
    }
}

// The slots case is measured against the chips limit and passes it a hundredfold, which shows that
// the currency alone keeps spins from being displayed.
INSTANTIATE_TEST_SUITE_P(
    Wins, WinThreshold,
    ::testing::Values(WinCase{"chips at the big win limit", 1.0f, CurrencyType::chips, true, false},
                      WinCase{"chips above the big win limit", 3.0f, CurrencyType::chips, true, false},
                      WinCase{"chips just below the big win limit", 0.99f, CurrencyType::chips, false, false},
                      WinCase{"money at the epic win limit", 1.0f, CurrencyType::money, false, true},
                      WinCase{"money just below the epic win limit", 0.99f, CurrencyType::money, false, false},
                      WinCase{"slot spins however many", 100.0f, CurrencyType::slots, false, false}),
    testsupport::NameField{});

TEST_F(BigWin, TheBigWinShowsTheChipsAmountTheWinTypeAndItsParticles) {
    Open(2 * Limits().BigWin_limit, CurrencyType::chips);
    // Chips are expected without a fraction: a limit of 12.25 would double to 24.5 and be shown as
    // 24.
    const int whole = static_cast<int>(2 * Limits().BigWin_limit);
    EXPECT_EQ(bigWin_->txt_wintype->Value(), "BIG WIN");
    EXPECT_EQ(bigWin_->txt_amount->Value(), game::GameTool::IntToString(whole));
    EXPECT_EQ(bigWin_->img_cicon->Sprite(), bigWin_->chipssprite.name);
    EXPECT_TRUE(bigWin_->chips_particle->IsPlaying());
    // Stars belong to the epic win and the lotto prize, so a big win must leave them off.
    EXPECT_FALSE(bigWin_->star_vfx->Owner().ActiveSelf());
}

TEST_F(BigWin, TheEpicWinShowsTheMoneyWithTwoDecimalsAndStars) {
    // The added half keeps the win above the limit and changes the decimals, so a label that
    // dropped them would not match.
    Open(Limits().EpicWin_limit + 0.5f, CurrencyType::money);
    EXPECT_EQ(bigWin_->txt_wintype->Value(), "EPIC WIN");
    EXPECT_EQ(bigWin_->txt_money_value_epic->Value(), game::GameTool::TwoCountNumber(Limits().EpicWin_limit + 0.5f));
    EXPECT_EQ(bigWin_->img_cicon->Sprite(), bigWin_->moneysprite.name);
    EXPECT_TRUE(bigWin_->star_vfx->IsPlaying());
    EXPECT_TRUE(bigWin_->money_particle->IsPlaying());
}

// ---- the double-your-win offer ----

TEST_F(BigWin, TheOfferFollowsTheDisplayAndAPaidAdDoublesTheWinOnce) {
    ASSERT_TRUE(Open(Limits().BigWin_limit, CurrencyType::chips));
    EXPECT_FALSE(OfferShown()) << "the display plays first";
    RunThroughTheDisplay();
    ASSERT_TRUE(OfferShown());

    // Calls the panel directly with id, name and worth, as no real ad can play here. The answer
    // hands the first two back in the other order, name before id.
    bigWin_->RequestAd("10014_net", "net", "0.2");
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_TRUE(answers[0].doubled);
    EXPECT_EQ(answers[0].network_name, "net");
    EXPECT_EQ(answers[0].network_id, "10014_net");
    EXPECT_FALSE(OfferShown());
    RunSeconds(1);
    EXPECT_FALSE(bigWin_->IsOpen());

    // The decision is already spent, so neither a second ad nor a second close may reach the
    // callback.
    bigWin_->RequestAd("10014_net", "net", "0.2");
    bigWin_->CloseAdobj();
    EXPECT_EQ(answers.size(), 1U) << "a late ad or click answers nothing more";
}

TEST_F(BigWin, DecliningTheOfferPaysTheWinSingle) {
    ASSERT_TRUE(Open(Limits().BigWin_limit, CurrencyType::chips));
    RunThroughTheDisplay();
    // Goes through the button's own event, so its wiring to the panel is tested along with the
    // decision.
    bigWin_->btn_closeAdObj->OnClick().Emit();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].doubled);
    EXPECT_FALSE(answers[0].network_id.has_value());
    EXPECT_FALSE(OfferShown());
}

TEST_F(BigWin, WithoutAnAdTheOfferStaysAndItsWatchButtonComesBack) {
    ASSERT_TRUE(Open(Limits().EpicWin_limit, CurrencyType::money));
    RunThroughTheDisplay();
    // The press disables the button at once and it recovers within two seconds. The failed request
    // must leave the win undecided, or the player would lose the chance to try again.
    bigWin_->btn_watchAd->OnClick().Emit();
    EXPECT_TRUE(log.Contains("no rewarded ad is ready for key 10014"));
    EXPECT_TRUE(answers.empty()) << "no ad is no answer yet";
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(bigWin_->btn_watchAd->Interactable()) << "presses are ignored a moment";
    RunSeconds(2);
    EXPECT_TRUE(bigWin_->btn_watchAd->Interactable());

    bigWin_->CloseAdobj();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].doubled);
}

TEST_F(BigWin, APanelClosedWhileTheOfferWaitsPaysTheWinSingle) {
    ASSERT_TRUE(Open(Limits().BigWin_limit, CurrencyType::chips));
    RunThroughTheDisplay();
    // This bypasses the offer's buttons, yet the pending callback must still run, or a caller told
    // that its win was kept would wait for ever.
    uiManager_->CloseAllUI();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].doubled);
}

TEST_F(BigWin, ANewWinWhileTheOfferWaitsPaysTheWaitingOneSingleFirst) {
    ASSERT_TRUE(Open(Limits().BigWin_limit, CurrencyType::chips));
    // No time runs between the two calls, so the first win is replaced while its display is still
    // playing. Its answer must arrive before the second win takes over the panel.
    ASSERT_TRUE(Open(Limits().BigWin_limit * 2, CurrencyType::chips));
    ASSERT_EQ(answers.size(), 1U);
    RunThroughTheDisplay();
    bigWin_->CloseAdobj();
    EXPECT_EQ(answers.size(), 2U);
}

// ---- the new player led into the first machine ----

TEST_F(BigWin, ANewPlayerSeesTheDisplayWithoutTheOfferAndIsPaidAtOnce) {
    // Has to be set before the win opens, since the choice to skip the offer is already visible in
    // the return value.
    Slots().new_user_force = 0;
    // False here means that the win has been answered, not that nothing is displayed.
    EXPECT_FALSE(Open(Limits().BigWin_limit, CurrencyType::chips));
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].doubled);
    EXPECT_TRUE(bigWin_->bigwin_effect->Owner().ActiveSelf()) << "the display still plays";
    RunThroughTheDisplay();
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(bigWin_->IsOpen());
    // The end of the display must not pay the same win again.
    EXPECT_EQ(answers.size(), 1U);
}

// ---- the machine's way in ----

TEST_F(BigWin, TheVisitOpensThePanelThroughItsHook) {
    const auto& open = game::SlotsVisitHooks::Get().openBigWin;
    ASSERT_TRUE(open);
    int decided = 0;
    // The hook takes a plain amount, not units of the limit, so 1 is a small win only while the
    // configured limit is above it.
    open(1, CurrencyType::chips, [&](bool, const std::optional<std::string>&, const std::optional<std::string>&) {
        ++decided;
    });
    EXPECT_EQ(decided, 1) << "a small win is decided at once";
    open(Limits().BigWin_limit, CurrencyType::chips,
         [&](bool, const std::optional<std::string>&, const std::optional<std::string>&) { ++decided; });
    // The second win waits for its offer, so the count stays where the small win left it.
    EXPECT_EQ(decided, 1);
    EXPECT_TRUE(bigWin_->bigwin_effect->Owner().ActiveSelf());
}

// ---- the lotto prize ----

TEST_F(BigWin, TheLottoPrizeShowsItsTextAndIconAndClosesByItself) {
    bigWin_->PlayLottoWin(CurrencyType::chips, "12,500");
    EXPECT_TRUE(bigWin_->lottowin_effect->Owner().ActiveSelf());
    EXPECT_FALSE(bigWin_->bigwin_effect->Owner().ActiveSelf());
    EXPECT_EQ(bigWin_->txt_lotto_amount->Value(), "12,500");
    EXPECT_EQ(bigWin_->img_lotto_icon->Sprite(), uiManager_->GetCurrencyIcon(0).name);
    EXPECT_TRUE(bigWin_->star_vfx->IsPlaying());
    // A lotto prize has no decision to wait for, so running out the display is enough to close the
    // panel.
    RunThroughTheDisplay();
    EXPECT_FALSE(bigWin_->IsOpen());
    EXPECT_FALSE(OfferShown());
}

}  // namespace
