// The replay store's entries: compact, sealed, kept for the whole window a
// retry is accepted in, and purged after it, not on every request.

#include <gtest/gtest.h>

#include "gameserver/Clock.h"
#include "gameserver/Crypto.h"
#include "gameserver/http/ReplayCache.h"
#include "gameserver/storage/SqliteStorage.h"
#include "support/TempDir.h"

namespace gameserver {
namespace {

constexpr std::int64_t kStart = 1'800'000'000;
// This is 26 hours in seconds, 26 * 3600.
constexpr std::int64_t kWindow = 93600;

// A login-sized answer: much of it repeats, as the real ones do.
std::string LargeAnswer() {
    // The order runs from 1 to 9 over and over and the amounts from 100 to 159, so the 60 entries
    // are alike without being equal, which leaves much to compress.
    std::string rewards;
    for (int i = 0; i < 60; ++i)
        rewards += std::string(i ? "," : "") + "{\"order\":" + std::to_string(i % 9 + 1) +
                   ",\"type\":2,\"amount\":" + std::to_string(100 + i) + ".0,\"dice_rate\":0}";
    return "{\"code\":0,\"message\":\"\",\"data\":{\"rewards\":[" + rewards + "]},\"time\":1800000000}";
}

// The helpers share one storage and one clock. Store stages an entry as a change, and Find and
// Usage look at it through read snapshots. Time stands at kStart until a test sets an offset.
class ReplayCacheTest : public ::testing::Test {
protected:
    ReplayUsage Usage() {
        ReplayUsage usage;
        storage_.Read([&](StorageReader& snapshot) { usage = snapshot.MeasureReplays(); });
        return usage;
    }

    // The request's timestamp and the server's time are passed separately, because the expiry
    // depends on both.
    void Store(const ReplaySlot& slot, const std::string& answer, std::int64_t timestamp) {
        RunStaged(storage_, [&](StorageReader&, StagedChanges& changes) {
            cache_.Stage(changes, slot, answer, timestamp, clock_.Now());
        });
    }

    std::optional<std::string> Find(const ReplaySlot& slot) {
        std::optional<std::string> found;
        storage_.Read([&](StorageReader& snapshot) { found = cache_.Find(snapshot, slot, clock_.Now()); });
        return found;
    }

    // Comes before the storage, so the database is closed before its folder goes away.
    testsupport::TempDir folder_;
    SqliteStorage storage_{folder_.Path() / "replays.sqlite"};
    ServerClock clock_{[] { return kStart; }};
    ReplayCache cache_{kWindow, kWindow};
    ReplaySlot slot_ =
        ReplayCache::SlotFor("u:7", "message/mark", "0123456789abcdef0123456789abcdef01234567");
};

// The two requests differ greatly in length, and still both keys have the same size and different
// bytes.
TEST_F(ReplayCacheTest, TheKeyIsShortAndFixedWhateverTheRequest) {
    EXPECT_EQ(slot_.key.size(), kReplayKeyBytes);
    auto other = ReplayCache::SlotFor("d:" + std::string(128, 'x'), "user/guest", std::string(40, 'f'));
    EXPECT_EQ(other.key.size(), kReplayKeyBytes);
    EXPECT_NE(other.key, slot_.key);
}

TEST_F(ReplayCacheTest, AnswersComeBackByteForByteAndLargeOnesAreStoredCompressed) {
    const std::string large = LargeAnswer();
    const std::string small = "{\"code\":0,\"message\":\"\",\"data\":{},\"time\":1800000000}";
    auto smallSlot = ReplayCache::SlotFor("u:7", "support/set_user_organic", std::string(40, 'a'));
    Store(slot_, large, kStart);
    // Measured between the two stores, so the small entry's size can be found later by
    // subtraction.
    ReplayUsage afterLarge = Usage();
    Store(smallSlot, small, kStart);
    EXPECT_EQ(Find(slot_).value_or(""), large);
    EXPECT_EQ(Find(smallSlot).value_or(""), small);
    EXPECT_LT(afterLarge.answerBytes, static_cast<std::int64_t>(large.size()) / 3);
    // Sealing adds its nonce and tag; a short answer is not made longer by packing.
    EXPECT_LE(Usage().answerBytes - afterLarge.answerBytes, static_cast<std::int64_t>(small.size()) + 29);
}

TEST_F(ReplayCacheTest, AnEntryOfAnEarlierServerStillAnswersItsRetry) {
    const std::string answer = "{\"code\":0,\"message\":\"\",\"data\":{},\"time\":1799999990}";
    // Writes past the cache, sealing the bare answer with no packing step. Find has to read this
    // form as well as the one Stage writes.
    storage_.Write([&](StorageWriter& writer) {
        writer.StoreReplay(slot_.key, Crypto::Seal(slot_.sealKey, answer), kStart + kWindow, kStart);
    });
    EXPECT_EQ(Find(slot_).value_or(""), answer);
}

TEST_F(ReplayCacheTest, AnEntryStaysThroughTheWindowAndIsPurgedAfterIt) {
    // Later counts are compared with this, so the test does not rely on the store starting empty.
    ReplayUsage baseline = Usage();
    Store(slot_, LargeAnswer(), kStart);
    EXPECT_EQ(Usage().entries, baseline.entries + 1);

    clock_.SetOffset(kWindow);  // the last second a retry of the request is accepted
    // Removes nothing, as the entry is still valid, but counts as a purge and starts the interval
    // the next one must wait for.
    EXPECT_EQ(cache_.PurgeIfDue(storage_, clock_.Now()), 0);
    EXPECT_TRUE(Find(slot_).has_value());

    clock_.SetOffset(kWindow + 1);
    // The entry is still in the file here, so Find has to check the expiry itself and not rely on
    // a purge.
    EXPECT_FALSE(Find(slot_).has_value());
    // The last purge was a second ago: not due yet.
    EXPECT_EQ(cache_.PurgeIfDue(storage_, clock_.Now()), 0);
    // Exactly one interval after the call made at kWindow, which is enough for the next purge to
    // be due.
    clock_.SetOffset(kWindow + ReplayCache::kPurgeEverySeconds);
    EXPECT_EQ(cache_.PurgeIfDue(storage_, clock_.Now()), 1);
    EXPECT_EQ(Usage().entries, baseline.entries);
    EXPECT_EQ(Usage().answerBytes, baseline.answerBytes);
}

TEST_F(ReplayCacheTest, ARequestStampedAheadOfTheServerIsKeptUntilItsOwnWindowEnds) {
    const std::int64_t ahead = kStart + kWindow;  // the device clock is a day ahead
    // The later of two times wins. The request is stamped 1,800,093,600 and may be retried for
    // 93600 seconds more, so the entry expires one second after that, at 1,800,187,201.
    EXPECT_EQ(cache_.ExpiryOf(ahead, kStart), ahead + kWindow + 1);
    // Counted from this old timestamp the expiry would be kStart + 1, so the keep time counted
    // from now decides.
    EXPECT_EQ(cache_.ExpiryOf(kStart - kWindow, kStart), kStart + kWindow);  // never less than the keep time
}

TEST_F(ReplayCacheTest, APurgeOfALongBacklogGoesInBatches) {
    // Five more than one batch holds, so the purge has to go round again to remove them all.
    const int count = static_cast<int>(ReplayCache::kPurgeBatch) + 5;
    storage_.Write([&](StorageWriter& writer) {
        for (int i = 0; i < count; ++i) {
            auto slot = ReplayCache::SlotFor("u:1", "user/auto_login", std::to_string(i));
            writer.StoreReplay(slot.key, "x", kStart + 1, kStart);
        }
    });
    // An entry whose expiry equals the current time already counts as expired.
    EXPECT_EQ(ReplayCache::PurgeExpired(storage_, kStart + 1), count);
    EXPECT_EQ(Usage().entries, 0);
}

}  // namespace
}  // namespace gameserver
