// The winners ticker of the top bar over the logged-in screens: which line
// comes next, and how a line waits, scrolls and ends on the per-frame update.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/ConstString.h"
#include "game/i18n/LocalizationManager.h"
#include "game/ui/TopUI.h"
#include "game/ui/WinnersTicker.h"
#include "support/LobbyScreens.h"

namespace {

using game::ScrollTextState;

// Slots.json: a line waits 6 to 10 seconds before it starts.
constexpr double kLowerDelay = 6;
constexpr double kUpperDelay = 10;
// Draws of the ticker's random source: below 0.5 invents a line.
constexpr double kServerLine = 0.9;
constexpr double kInventLine = 0.1;

class TopBarTicker : public testsupport::LobbyScreens {
protected:
    void SetUp() override {
        StartGame();
        // The first line after the login (the answer to "ticker/info" failed) is not waited for.
        Ticker().Reset();
    }

    game::WinnersTicker& Ticker() { return Panel<game::TopUI>().ticker; }
    // The draws the ticker gets, in order; the last repeats.
    void Draws(std::deque<double> draws) {
        auto queue = std::make_shared<std::deque<double>>(std::move(draws));
        Ticker().SetRandom([queue] {
            double next = queue->front();
            if (queue->size() > 1) {
                queue->pop_front();
            }
            return next;
        });
    }
    void Entries(std::vector<game::TickInfo> entries) { Api().PlayerData().tickData = std::move(entries); }
    std::string Line() { return Ticker().txt_scroll->Value(); }
    bool BarShown() { return Ticker().obj_scroll_txt->ActiveSelf(); }
    static std::string Money(const std::string& amount) {
        return game::LocalizationManager::Instance().Get("str_doller") + amount;
    }
    // Runs frames until the running line has ended and the ticker has gone back to idle (or on to the next line).
    void RunUntilLineEnds() {
        ASSERT_TRUE(RunUntil([this] { return Ticker().state == ScrollTextState::Active; }, 1200));
        ASSERT_TRUE(RunUntil([this] { return Ticker().state != ScrollTextState::Active; }, 6000));
        ASSERT_TRUE(RunUntil([this] { return Ticker().state != ScrollTextState::End; }, 2));
    }
};

TEST_F(TopBarTicker, ServerLinesPlayInTheirOrderAndLeaveTheList) {
    Entries({{"1110001", 3, "5"}, {"2220002", 4, "7.50"}});
    Draws({kServerLine});
    Ticker().TryToLoadScrollText();
    EXPECT_EQ(Line(), game::ConstString::GetScrollContent("1110001", Money("5"), 3));
    EXPECT_EQ(Api().PlayerData().tickData.size(), 1u);
    RunUntilLineEnds();
    EXPECT_EQ(Line(), game::ConstString::GetScrollContent("2220002", Money("7.50"), 4));
    EXPECT_TRUE(Api().PlayerData().tickData.empty());
}

TEST_F(TopBarTicker, AnEmptyListAsksTheServerAndItsAnswerPlays) {
    Entries({});
    server.Answer("ticker/info", nlohmann::json::array({{{"user_id", "3330003"}, {"theme", 2}, {"jackpot", "15"}},
                                                        {{"bad", true}}}));
    Draws({kServerLine});
    int asked = server.Count("ticker/info");
    Ticker().TryToLoadScrollText();
    ASSERT_TRUE(RunUntil([&] { return server.Count("ticker/info") == asked + 1; }));
    ASSERT_TRUE(RunUntil([this] { return Ticker().state == ScrollTextState::WaitBegin; }));
    EXPECT_EQ(Line(), game::ConstString::GetScrollContent("3330003", Money("15"), 2));
}

TEST_F(TopBarTicker, HalfTheLinesAreInventedFromTheJackpots) {
    Entries({{"1110001", 3, "5"}});
    // The coin, the player id, the theme, the delay.
    Draws({kInventLine, 0.5, 0.0, 0.0});
    Ticker().TryToLoadScrollText();
    EXPECT_EQ(Line(), game::ConstString::GetScrollContent("1250000", Money("10"), 1));
    EXPECT_EQ(Api().PlayerData().tickData.size(), 1u) << "an invented line leaves the server's list alone";
    EXPECT_FLOAT_EQ(Ticker().waitBegin_timer, static_cast<float>(kLowerDelay));
}

TEST_F(TopBarTicker, AnInventedLineOfTheThirteenthThemeWinsAHundred) {
    Draws({kInventLine, 0.9999999, 0.9999999, 0.5});
    Ticker().TryToLoadScrollText();
    EXPECT_EQ(Line(), game::ConstString::GetScrollContent("1499999", Money("100"), 13));
    EXPECT_FLOAT_EQ(Ticker().waitBegin_timer, static_cast<float>((kLowerDelay + kUpperDelay) / 2));
}

TEST_F(TopBarTicker, ALineWaitsItsDelayWithTheBarHidden) {
    Ticker().PlayScrollText("Player 1 won $1 on Gems!", 2);
    EXPECT_EQ(Ticker().state, ScrollTextState::WaitBegin);
    EXPECT_FALSE(BarShown());
    EXPECT_FLOAT_EQ(Ticker().LineX(), 0);
    RunSeconds(1.9);
    EXPECT_FALSE(BarShown());
    EXPECT_FLOAT_EQ(Ticker().LineX(), 0) << "it does not move while it waits";
    RunSeconds(0.2);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Ticker().state, ScrollTextState::Active);
}

TEST_F(TopBarTicker, ALineScrollsLeftAHundredUnitsASecondUntilItIsGone) {
    Draws({kServerLine});
    Ticker().PlayScrollText("Player 1234567 won $25 on Space Odyssey!", 0);
    RunSeconds(1.0 / 60);  // the frame that shows it
    ASSERT_EQ(Ticker().state, ScrollTextState::Active);
    float width = Ticker().width;
    ASSERT_GT(width, 0);
    float start = Ticker().LineX();
    RunSeconds(1.5);
    EXPECT_NEAR(Ticker().LineX() - start, -150, 0.01);
    // It ends once it has moved 1.2 of its width past its start: that many frames of 1/60 s in all.
    int frames = 90;
    while (Ticker().state == ScrollTextState::Active && frames < 100000) {
        RunSeconds(1.0 / 60);
        ++frames;
    }
    EXPECT_NEAR(frames, 1.2 * width / 100 * 60, 1.5);
    EXPECT_LE(Ticker().LineX(), -1.2f * width);
}

TEST_F(TopBarTicker, AnEndedLineHidesTheBarAndLoadsTheNext) {
    Entries({});
    Draws({kServerLine});
    int asked = server.Count("ticker/info");
    Ticker().PlayScrollText("short", 0);
    RunUntilLineEnds();
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Ticker().state, ScrollTextState::Idle);
    ASSERT_TRUE(RunUntil([&] { return server.Count("ticker/info") == asked + 1; }))
        << "the next line is fetched, the list being empty";
}

TEST_F(TopBarTicker, ThePlayersOwnJackpotReplacesTheRunningLineAtOnce) {
    Ticker().PlayScrollText("someone else", 0);
    RunSeconds(1);
    ASSERT_EQ(Ticker().state, ScrollTextState::Active);
    Panel<game::TopUI>().PlayScrollText_Self("12.50");
    EXPECT_EQ(Line(), game::ConstString::GetScrollContent("4242", Money("12.50"), 1));
    EXPECT_FLOAT_EQ(Ticker().LineX(), 0);
    RunSeconds(1.0 / 60);
    EXPECT_EQ(Ticker().state, ScrollTextState::Active) << "no delay for the player's own line";
    EXPECT_TRUE(BarShown());
}

TEST_F(TopBarTicker, ALoadWhileALineRunsChangesNothing) {
    Ticker().PlayScrollText("running", 0);
    RunSeconds(0.5);
    float x = Ticker().LineX();
    Ticker().TryToLoadScrollText();
    EXPECT_EQ(Line(), "running");
    EXPECT_FLOAT_EQ(Ticker().LineX(), x);
}

}  // namespace
