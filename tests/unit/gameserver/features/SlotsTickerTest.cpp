// "ticker/info": the winners ticker gives the recent money wins of other
// players first, then lines invented as the client invents its own.

#include "gameserver/features/TickerLines.h"
#include "unit/gameserver/features/SlotsFixture.h"

namespace gameserver::test {
namespace {

class Ticker : public SlotsFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so this edit is made ahead of
    // anything SetUp does. `mix` is a reference into the economy, so the assignment replaces each
    // mix with one entry whose min and max are equal, leaving the draw a single possible result.
    Ticker() {
        // Every result of the queue a money win of 0.25, so each spin is a line of the ticker.
        EditEconomy([](json& e) {
            e.erase("first_visit");
            for (auto& [name, mix] : e["reward_mixes"].items())
                mix = json::parse(R"([{"order": 8, "weight": 1, "min": 0.25, "max": 0.25}])");
        });
    }

    // Checks the code with EXPECT rather than ASSERT because an ASSERT macro can only stand in a
    // function returning void.
    json Lines(SlotsPlayerView& player) {
        json answer = Send(player, "ticker/info");
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        return answer["data"];
    }

    // An invented line is recognised by its ranges: user ids from 1000001 to 1499999 and themes
    // from 1 to 13. The theme is checked with ASSERT so that an unexpected number never reaches
    // the Theme lookup below; a failure leaves only this helper, and the caller's loop goes on.
    static void ExpectInvented(const json& line, const Economy& economy) {
        int id = std::stoi(line["user_id"].get<std::string>());
        EXPECT_GE(id, 1000001);
        EXPECT_LE(id, 1499999);
        int theme = line["theme"];
        ASSERT_GE(theme, 1);
        ASSERT_LE(theme, 13);
        // Theme 13 has the fixed text "100" and is not looked up in the economy; the other themes
        // show their own jackpot.
        std::string amount = theme == 13 ? "100" : std::to_string(economy.Theme(theme).jackpot);
        EXPECT_EQ(line["jackpot"], amount);
    }

    Economy Loaded() const { return Economy::FromJson(economy_); }
};

TEST_F(Ticker, RecentWinsOfOtherPlayersComeFirstThenInventedLines) {
    SlotsPlayerView other = NewPlayer();
    // Two spins on theme 3 give the two leading lines expected below, each with the jackpot text
    // "0.25".
    Reward(other, {{0, Spins(3, 2)}});
    Reward(player_, {{0, Spins(1, 1)}});  // the asker's own win is not a line for the asker

    json lines = Lines(player_);

    ASSERT_EQ(lines.size(), static_cast<std::size_t>(economy_["ticker"]["lines"].get<int>()));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i]["user_id"], std::to_string(other.userId)) << i;
        EXPECT_EQ(lines[i]["theme"], 3);
        EXPECT_EQ(lines[i]["jackpot"], "0.25");
    }
    for (std::size_t i = 2; i < lines.size(); ++i)
        ExpectInvented(lines[i], Loaded());
}

TEST_F(Ticker, AtMostTheRealLinesOfTheEconomyAreRealWins) {
    SlotsPlayerView other = NewPlayer();
    // Twelve wins on two themes are on offer, so the exact count below holds only while the
    // economy's real_lines is at most twelve.
    Reward(other, {{0, Spins(1, 6)}, {1, Spins(3, 6)}});
    json lines = Lines(player_);
    int real = 0;
    for (const auto& line : lines)
        real += line["user_id"] == std::to_string(other.userId) ? 1 : 0;
    EXPECT_EQ(real, economy_["ticker"]["real_lines"].get<int>());
}

TEST_F(Ticker, WinsOlderThanTheWindowAreNoLongerShown) {
    SlotsPlayerView other = NewPlayer();
    Reward(other, {{0, Spins(1, 1)}});
    // One second past the window, so the win has certainly expired; the exact boundary is not
    // tested.
    Advance(economy_["ticker"]["window_seconds"].get<std::int64_t>() + 1);
    for (const auto& line : Lines(player_))
        ExpectInvented(line, Loaded());
}

TEST_F(Ticker, IsARead) {
    json stored = Stored(player_);
    Lines(player_);
    EXPECT_EQ(Stored(player_), stored);
}

// MoneyText takes cents: 1500 loses its zero decimals and becomes "15", while 30 and 1205 keep
// both digits, as "0.30" and "12.05".
TEST(TickerMoney, WholeAmountsHaveNoDecimals) {
    EXPECT_EQ(TickerLines::MoneyText(1500), "15");
    EXPECT_EQ(TickerLines::MoneyText(30), "0.30");
    EXPECT_EQ(TickerLines::MoneyText(1205), "12.05");
}

}  // namespace
}  // namespace gameserver::test
