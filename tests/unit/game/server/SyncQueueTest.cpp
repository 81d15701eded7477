/*
 * Checks the queue that delivers played spins to the server and the smaller cache that does the
 * same for dice rolls and ad views. A spin is added to the cache; building a request moves the
 * cache into the list of pending batches under its id and sends that whole list; a confirmation
 * then drops the applied batches and moves the next id forward if needed. Both objects save their
 * changes as they happen, so Load stands for an app restart. Storage is shared by the whole
 * process and is therefore emptied before each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "game/core/GameData.h"
#include "game/core/LocalDataTool.h"
#include "game/server/JsonValue.h"
#include "game/server/RecordsSync.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace {

using game::GameData;
using game::JsonValue;
using game::ServerSyncData;
using game::SyncDiceData;

class SyncQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Switch to the in-memory store first, so that DeleteAll clears that one and not
        // preferences on disk.
        engine::Prefs::Shared().OpenInMemory();
        engine::Prefs::Shared().DeleteAll();
    }
};

// Ids are returned in queue order, so comparing the result also checks the order in which batches
// would be sent.
std::vector<std::int64_t> PendingIds(const ServerSyncData& queue) {
    std::vector<std::int64_t> ids;
    for (const auto& batch : queue.sycnDataItems) {
        ids.push_back(batch.id);
    }
    return ids;
}

// One spin played and handed to a request: a pending batch of that id.
void SendBatch(ServerSyncData& queue, int theme) {
    queue.AddSyncCache(theme, std::nullopt, std::nullopt);
    std::string text;
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
    // calling test goes on.
    ASSERT_TRUE(queue.TryToGetSyncInfo(text));
}

// A queue whose batches 4 and 5 are pending and whose cache will be sent as 6.
ServerSyncData QueueWithPendingFourAndFive() {
    ServerSyncData queue;
    // Confirming 3 makes 4 the next id. The two sends then use 4 and 5, which leaves the cache at
    // 6.
    queue.SyncSuccess(3);
    SendBatch(queue, 1);
    SendBatch(queue, 2);
    return queue;
}

// ---- slot sync queue ----

TEST_F(SyncQueueTest, AFreshQueueHasNothingToSend) {
    ServerSyncData queue = ServerSyncData::Load();
    // Filled beforehand to show that the output is overwritten even when the call returns false,
    // so a reused string cannot carry an old request.
    std::string text = "stale";
    EXPECT_FALSE(queue.TryToGetSyncInfo(text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(queue.cache.id, 0);
}

TEST_F(SyncQueueTest, SpinsAreSentAsOneBatchInTheWireForm) {
    ServerSyncData queue;
    queue.SyncSuccess(6);  // the login confirms up to 6: the next batch is 7
    queue.AddSyncCache(3, std::string("max"), std::string("net-1"));
    queue.AddSyncCache(5, std::nullopt, std::nullopt);

    std::string text;
    ASSERT_TRUE(queue.TryToGetSyncInfo(text));
    // Each spin adds one entry to both lists, so data[i] and multiple_info[i] describe the same
    // spin. A missing network is written as null to keep the positions aligned.
    EXPECT_EQ(text, R"([{"id":7,"data":[3,5],"multiple_info":[{"network_name":"max","network_id":"net-1"},)"
                    R"({"network_name":null,"network_id":null}]}])");
    EXPECT_EQ(queue.cache.id, 8);
    EXPECT_TRUE(queue.cache.data.empty());
}

TEST_F(SyncQueueTest, ASecondRequestWithoutAnAnswerResendsTheSameList) {
    ServerSyncData queue;
    queue.AddSyncCache(2, std::nullopt, std::nullopt);
    std::string first;
    std::string second;
    ASSERT_TRUE(queue.TryToGetSyncInfo(first));
    // The cache is empty by now, so no new batch is made, but the unconfirmed one still counts as
    // something to send. Repeating it under the same id is what lets a lost answer be retried.
    ASSERT_TRUE(queue.TryToGetSyncInfo(second));
    EXPECT_EQ(second, first);
    EXPECT_EQ(queue.sycnDataItems.size(), 1U);
}

TEST_F(SyncQueueTest, SpinsPlayedBetweenTwoRequestsFormTheNextBatch) {
    ServerSyncData queue;
    queue.SyncSuccess(0);
    SendBatch(queue, 2);
    SendBatch(queue, 4);
    EXPECT_EQ(PendingIds(queue), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(queue.sycnDataItems[1].data, std::vector<int>{4});
}

// The confirmed index is the highest batch the server applied: batches above
// it stay pending, and the cache id never goes down.
struct ConfirmCase {
    // The index the server confirms, followed by the pending ids and the counters expected
    // afterwards.
    std::int64_t confirmed;
    std::vector<std::int64_t> stillPending;
    std::int64_t cacheId;
    std::int64_t beginIndex;
    std::int64_t endIndex;
};

void PrintTo(const ConfirmCase& c, std::ostream* out) {
    *out << "confirmed " << c.confirmed;
}

class SyncSuccessTest : public SyncQueueTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(SyncSuccessTest, DropsExactlyTheAppliedBatches) {
    const auto& c = GetParam();
    ServerSyncData queue = QueueWithPendingFourAndFive();
    ASSERT_EQ(PendingIds(queue), (std::vector<std::int64_t>{4, 5}));
    // Both preconditions matter: the rows below are worked out for batches 4 and 5 pending and 6
    // as the next id.
    ASSERT_EQ(queue.cache.id, 6);

    queue.SyncSuccess(c.confirmed);

    EXPECT_EQ(PendingIds(queue), c.stillPending);
    EXPECT_EQ(queue.cache.id, c.cacheId);
    EXPECT_EQ(queue.BeginIndex, c.beginIndex);
    EXPECT_EQ(queue.EndIndex, c.endIndex);
}

// The cache id is the larger of its old value and confirmed + 1: confirming 4 gives max(6, 5) = 6,
// and confirming 9 gives max(6, 10) = 10. beginIndex is confirmed + 1 in each row. endIndex equals
// it except for the confirmation of 2, where it is 4 and not 3.
INSTANTIATE_TEST_SUITE_P(
    Confirmations, SyncSuccessTest,
    ::testing::Values(
        // Batch 5 was not applied: it stays, and the cache keeps 6 so no two batches share an id.
        ConfirmCase{.confirmed = 4, .stillPending = {5}, .cacheId = 6, .beginIndex = 5, .endIndex = 5},
        ConfirmCase{.confirmed = 5, .stillPending = {}, .cacheId = 6, .beginIndex = 6, .endIndex = 6},
        // The server is ahead of the client: the cache jumps to the next id it expects.
        ConfirmCase{.confirmed = 9, .stillPending = {}, .cacheId = 10, .beginIndex = 10, .endIndex = 10},
        // An older confirmation moves nothing backwards.
        ConfirmCase{.confirmed = 2, .stillPending = {4, 5}, .cacheId = 6, .beginIndex = 3, .endIndex = 4}),
    testsupport::PrintedName{});

TEST_F(SyncQueueTest, ConfirmingFiveKeepsABatchSixTheServerHasNotApplied) {
    ServerSyncData queue = QueueWithPendingFourAndFive();
    // The 7 is the theme played; the batch gets id 6 and the cache moves on to 7. Confirming 5
    // must not pull the cache back to 6, an id still pending.
    SendBatch(queue, 7);  // batch 6
    queue.SyncSuccess(5);
    EXPECT_EQ(PendingIds(queue), std::vector<std::int64_t>{6});
    EXPECT_EQ(queue.cache.id, 7);
}

TEST_F(SyncQueueTest, AConfirmationArrivingWhileANewerBatchIsInFlightLeavesIdsUnique) {
    ServerSyncData queue = QueueWithPendingFourAndFive();
    // Batch 5 is still pending here. If this confirmation reset the next id to 5, the following
    // send would create a second batch 5, and confirming one would drop both.
    queue.SyncSuccess(4);
    SendBatch(queue, 9);
    EXPECT_EQ(PendingIds(queue), (std::vector<std::int64_t>{5, 6}));
}

TEST_F(SyncQueueTest, EveryChangeSurvivesARestart) {
    ServerSyncData queue = QueueWithPendingFourAndFive();
    // This spin is never sent, so the restart has to bring back the cache as well as the pending
    // batch. It also has a name but no id, to check that a missing value comes back as missing and
    // not as text.
    queue.AddSyncCache(11, std::string("unity"), std::nullopt);
    queue.SyncSuccess(4);

    ServerSyncData restarted = ServerSyncData::Load();
    EXPECT_EQ(restarted, queue);
    EXPECT_EQ(PendingIds(restarted), std::vector<std::int64_t>{5});
    EXPECT_EQ(restarted.cache.data, std::vector<int>{11});
    ASSERT_EQ(restarted.cache.multiple_info.size(), 1U);
    EXPECT_EQ(restarted.cache.multiple_info[0].network_name, "unity");
    EXPECT_FALSE(restarted.cache.multiple_info[0].network_id.has_value());
}

TEST_F(SyncQueueTest, ASpinIsPersistedBeforeAnyRequestIsMade) {
    ServerSyncData queue;
    queue.AddSyncCache(4, std::nullopt, std::nullopt);
    std::string text;
    // Loading a second queue right after the spin shows that AddSyncCache saves by itself; a crash
    // before the first request loses nothing.
    EXPECT_TRUE(ServerSyncData::Load().TryToGetSyncInfo(text));
    EXPECT_NE(text.find("\"data\":[4]"), std::string::npos);
}

TEST_F(SyncQueueTest, PersistedFormKeepsTheFieldNames) {
    ServerSyncData queue;
    queue.AddSyncCache(1, std::nullopt, std::nullopt);
    JsonValue stored = GameData::SyncData();
    // Load finds the stored values by these exact keys, including the spelling sycnDataItems.
    // Renaming one would lose spins already saved on a device.
    for (const char* key : {"BeginIndex", "EndIndex", "sycnDataItems", "cache", "lastTheme", "lastStatus"}) {
        EXPECT_TRUE(stored.contains(key)) << key;
    }
    EXPECT_EQ(stored["cache"]["data"], JsonValue::parse("[1]"));
}

TEST_F(SyncQueueTest, AStoredQueueThatDoesNotMapStartsEmptyAndIsLogged) {
    // One field of the wrong type discards the whole queue instead of loading part of it. The log
    // has to name the storage key, as that is the only trace of the loss.
    game::LocalDataTool::SetString("SyncData", R"({"BeginIndex":"seven"})");
    testsupport::LogCapture log;
    ServerSyncData queue = ServerSyncData::Load();
    EXPECT_EQ(queue, ServerSyncData{});
    EXPECT_TRUE(log.Contains("SyncData"));
}

// ---- dice sync cache ----

TEST_F(SyncQueueTest, AnEmptyDiceCacheHasNothingToSend) {
    SyncDiceData dice = SyncDiceData::Load();
    std::string info = "stale";
    EXPECT_FALSE(dice.GetSyncCache().has_value());
    EXPECT_FALSE(dice.GetSyncCache(info));
    EXPECT_EQ(info, "");
    // Unlike the rolls, the ad list always yields a JSON object, even with no entries, so callers
    // cannot use it to tell whether there is anything to send.
    EXPECT_EQ(dice.GetADCache(), R"({"dice_ad":[]})");
}

TEST_F(SyncQueueTest, RollsAreKeyedByRollNumberAndRecordedOnce) {
    SyncDiceData dice;
    dice.AddCache(3, 14);
    dice.AddCache(4, 2);
    // The first entry for a roll wins: 3 keeps its 14 and the 20 is ignored, so a replayed roll
    // cannot change what is reported.
    dice.AddCache(3, 20);  // the same roll replayed
    std::string info;
    ASSERT_TRUE(dice.GetSyncCache(info));
    EXPECT_EQ(info, R"({"3":{"step_index":3,"step_walk":14},"4":{"step_index":4,"step_walk":2}})");
}

TEST_F(SyncQueueTest, ClearingForgetsRollsButKeepsAdViews) {
    SyncDiceData dice;
    dice.AddCache(1, 5);
    dice.AddAd(1, "net-7", "max", "0.012");
    // Only the rolls are dropped; ad views stay until something else removes them. The comparison
    // with Load at the end shows that the clearing itself is saved, so old rolls do not return
    // after a restart.
    dice.ClearCache();
    EXPECT_FALSE(dice.GetSyncCache().has_value());
    EXPECT_EQ(
        dice.GetADCache(),
        R"({"dice_ad":[{"step_index":1,"network_id":"net-7","network_name":"max","network_worth":"0.012"}]})");
    EXPECT_EQ(SyncDiceData::Load(), dice);
}

TEST_F(SyncQueueTest, DiceCacheSurvivesARestartInItsStoredShape) {
    SyncDiceData dice;
    dice.AddCache(2, 9);
    dice.AddAd(2, "id", "name", "worth");
    EXPECT_EQ(SyncDiceData::Load(), dice);
    JsonValue stored = GameData::DiceData();
    // Rolls are stored as a list but sent as an object keyed by roll number, so the two forms must
    // not be exchanged. The ad's worth is kept as text, exactly as it was given.
    EXPECT_EQ(stored["diceCache"], JsonValue::parse(R"([{"step_index":2,"step_walk":9}])"));
    EXPECT_EQ(stored["diceAdCache"]["dice_ad"][0]["network_worth"], "worth");
}

TEST_F(SyncQueueTest, AStoredDiceCacheThatDoesNotMapStartsEmpty) {
    // An object where the stored form needs a list. The cache starts empty and the log names the
    // key, the same rule as for the spin queue.
    game::LocalDataTool::SetString("DiceSyncCache", R"({"diceCache":{"1":2}})");
    testsupport::LogCapture log;
    EXPECT_EQ(SyncDiceData::Load(), SyncDiceData{});
    EXPECT_TRUE(log.Contains("DiceSyncCache"));
}

}  // namespace
