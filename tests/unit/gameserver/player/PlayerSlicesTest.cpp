/*
 * Checks that a player's stored JSON can be read and changed part by part without disturbing the
 * rest. FromText or Of takes the text in, Core and Get hand out typed parts, SetCore and Set put
 * changed parts back, and ToText or StoreIn gives the whole text out again. Keys that no part
 * claims must survive that round trip.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gameserver/features/Attribution.h"
#include "gameserver/player/PlayerSlices.h"

namespace gameserver::test {
namespace {

using nlohmann::json;

// A stored state with the core, the support module's slice and a key that no
// module of this build knows (left by a newer one).
const char* const kStored =
    R"({"balance":{"money":1.5,"chips":900,"bonus_money":0},"name":"Guest7",)"
    R"("attribution":{"idfa":"ab-12","reported_organic":0},"future_feature":{"level":3}})";

TEST(PlayerSlices, EachPartReadsItsOwnKeys) {
    PlayerSlices player = PlayerSlices::FromText(kStored);
    EXPECT_EQ(player.Core().balance.chips, 900);
    EXPECT_EQ(player.Core().name, "Guest7");
    auto facts = player.Get<AttributionState>();
    EXPECT_EQ(facts.idfa, "ab-12");
    EXPECT_EQ(facts.reportedOrganic, 0);
    EXPECT_EQ(facts.mediaSource, "") << "a key the slice does not hold keeps its default";
}

TEST(PlayerSlices, WritingOnePartLeavesTheOthersAsTheyWere) {
    PlayerSlices player = PlayerSlices::FromText(kStored);
    PlayerState core = player.Core();
    // `core` is a copy, so the change reaches the player only through SetCore; the same goes for
    // `facts` and Set.
    core.balance.chips = 1200;
    player.SetCore(core);
    AttributionState facts = player.Get<AttributionState>();
    facts.mediaSource = "organic";
    player.Set(facts);

    json stored = json::parse(player.ToText());
    EXPECT_EQ(stored["balance"]["chips"], 1200);
    EXPECT_EQ(stored["attribution"]["idfa"], "ab-12");
    EXPECT_EQ(stored["attribution"]["media_source"], "organic");
    EXPECT_EQ(stored["future_feature"], json({{"level", 3}})) << "unknown keys are carried over";

    PlayerSlices again = PlayerSlices::FromText(player.ToText());
    EXPECT_EQ(again.Core().balance.chips, 1200);
    EXPECT_EQ(again.Get<AttributionState>().mediaSource, "organic");
}

TEST(PlayerSlices, ASliceNotStoredYetReadsAsItsDefaults) {
    PlayerSlices player = PlayerSlices::FromText("{}");
    AttributionState facts = player.Get<AttributionState>();
    // The default is -1 and not 0, so a value never stored can be told from the stored 0 in
    // kStored.
    EXPECT_EQ(facts.reportedOrganic, -1);
    EXPECT_EQ(facts.idsReportedAt, 0);
    EXPECT_EQ(json::parse(player.ToText()), json::object()) << "reading writes nothing";
}

TEST(PlayerSlices, DamagedStoredTextIsRefused) {
    // "[1,2]" and "\"text\"" are valid JSON but not objects, and are refused like broken text.
    // Empty text is refused too, whereas "{}" is a valid state with nothing stored yet.
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", "{\"balance\":"}) {
        EXPECT_THROW(PlayerSlices::FromText(text), std::runtime_error) << '"' << text << '"';
    }
}

TEST(PlayerSlices, StoreInPutsTheTextIntoTheAccountRow) {
    Account account;
    account.state = kStored;
    PlayerSlices player = PlayerSlices::Of(account);
    PlayerState core = player.Core();
    core.name = "Renamed";
    player.SetCore(core);
    player.StoreIn(account);
    // Both the new name and the unknown key must be in the row, so StoreIn writes the merged text
    // and not just the core.
    EXPECT_EQ(json::parse(account.state)["name"], "Renamed");
    EXPECT_EQ(json::parse(account.state)["future_feature"]["level"], 3);
}

}  // namespace
}  // namespace gameserver::test
