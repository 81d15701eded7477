// The contract of gameserver/storage/Storage.h, run against every backend of
// Backends.h.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/storage/Storage.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "unit/gameserver/storage/StorageTestKit.h"

namespace gameserver::test {
namespace {

constexpr std::int64_t kNow = kTestNow;

// A replay key of the full required length made of one repeated character, so different characters
// give different keys.
std::string Key(char fill) {
    return std::string(kReplayKeyBytes, fill);
}

// Each test opens its own storage holding one account, userId_, with zero chips at version 0.
class StorageContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        storage_ = GetParam().open(folder_.Path());
        userId_ = AddAccount(*storage_, "{\"chips\":0}");
    }

    Account Read(std::int64_t userId) { return ReadAccount(*storage_, userId); }

    // Totals over the stored replay entries, taken in one snapshot; the purge test compares them
    // with a baseline rather than with fixed figures.
    ReplayUsage Usage() {
        ReplayUsage usage;
        storage_->Read([&](StorageReader& snapshot) { usage = snapshot.MeasureReplays(); });
        return usage;
    }

    testsupport::TempDir folder_;
    std::unique_ptr<Storage> storage_;
    std::int64_t userId_ = 0;
};

TEST_P(StorageContract, AnUpdateAppliesOnlyOverTheVersionItWasReadAt) {
    Account read = Read(userId_);
    EXPECT_EQ(read.version, 0);
    Account first = read;
    first.state = "{\"chips\":1}";
    storage_->Write([&](StorageWriter& writer) { writer.UpdateAccount(first); });
    EXPECT_EQ(Read(userId_).version, 1);

    // This copy still says version 0 while the stored account is at 1, so the write must be
    // refused however valid its state is.
    Account stale = read;
    stale.state = "{\"chips\":99}";
    EXPECT_THROW(storage_->Write([&](StorageWriter& writer) { writer.UpdateAccount(stale); }),
                 StorageConflict);
    EXPECT_EQ(Read(userId_).state, "{\"chips\":1}");
}

TEST_P(StorageContract, AConflictRollsBackTheWholeWrite) {
    Account stale = Read(userId_);
    Account fresh = stale;
    fresh.state = "{\"chips\":1}";
    storage_->Write([&](StorageWriter& writer) { writer.UpdateAccount(fresh); });
    EXPECT_THROW(storage_->Write([&](StorageWriter& writer) {
        // The replay goes in before the conflicting update on purpose: in the other order the
        // conflict would come first and there would be nothing to roll back.
        writer.StoreReplay(Key('a'), "answer", kNow + 100, kNow);
        writer.UpdateAccount(stale);
    }),
                 StorageConflict);
    std::optional<std::string> replay;
    // Looked up at kNow, well before the entry's expiry at kNow + 100, so its absence can only
    // come from the rollback and not from expiry.
    storage_->Read([&](StorageReader& snapshot) { replay = snapshot.FindReplay(Key('a'), kNow); });
    EXPECT_FALSE(replay.has_value());
}

TEST_P(StorageContract, NewIdsAreNeverGivenTwiceNotEvenAfterARollback) {
    // The id is drawn before the write transaction begins, so undoing that transaction must not
    // hand it out again. Gaps in the sequence are therefore allowed; repeats are not.
    std::int64_t first = storage_->NextId(IdSequence::Messages);
    EXPECT_THROW(storage_->Write([&](StorageWriter& writer) {
        writer.AddMessage(InboxMessage{first, userId_, "web_cash", "[]", "{}", kNow, 0});
        throw std::runtime_error("the request was refused");
    }),
                 std::runtime_error);
    std::int64_t second = storage_->NextId(IdSequence::Messages);
    EXPECT_GT(second, first);
    // SetUp drew userId_ from this same sequence, so the next account id must lie above it.
    EXPECT_GT(storage_->NextId(IdSequence::Accounts), userId_);
}

TEST_P(StorageContract, AnExpiredReplayEntryIsReplacedALiveOneIsNot) {
    storage_->Write([&](StorageWriter& writer) { writer.StoreReplay(Key('r'), "old", kNow + 10, kNow); });
    // The old entry expires at kNow + 10. At kNow + 9 it is still live and blocks the key; at
    // exactly kNow + 10 it counts as expired and may be replaced.
    EXPECT_THROW(storage_->Write([&](StorageWriter& writer) {
        writer.StoreReplay(Key('r'), "new", kNow + 20, kNow + 9);
    }),
                 StorageConflict);
    storage_->Write(
        [&](StorageWriter& writer) { writer.StoreReplay(Key('r'), "new", kNow + 30, kNow + 10); });
    std::optional<std::string> found;
    // At this moment the old entry has expired and the new one lives until kNow + 30, so only
    // "new" can be found.
    storage_->Read([&](StorageReader& snapshot) { found = snapshot.FindReplay(Key('r'), kNow + 10); });
    EXPECT_EQ(found.value_or(""), "new");
}

TEST_P(StorageContract, PurgeRemovesOnlyExpiredEntriesAndTheUsageFollows) {
    ReplayUsage baseline = Usage();
    storage_->Write([&](StorageWriter& writer) {
        writer.StoreReplay(Key('1'), std::string(100, 'x'), kNow + 10, kNow);
        writer.StoreReplay(Key('2'), std::string(50, 'y'), kNow + 20, kNow);
        writer.StoreReplay(Key('3'), std::string(25, 'z'), kNow + 20, kNow);
    });
    EXPECT_EQ(Usage().entries, baseline.entries + 3);
    // The answers are 100, 50 and 25 bytes long, 175 together; the keys are not counted.
    EXPECT_EQ(Usage().answerBytes, baseline.answerBytes + 175);

    std::int64_t removed = 0;
    // The earliest entry expires at kNow + 10, so one second before that nothing may go, although
    // the limit of 10 leaves room.
    storage_->Write([&](StorageWriter& writer) { removed = writer.PurgeReplays(kNow + 9, 10); });
    EXPECT_EQ(removed, 0);
    // All three entries have expired by kNow + 20, so it is the limit of 1 that leaves two of them
    // for the next purge.
    storage_->Write([&](StorageWriter& writer) { removed = writer.PurgeReplays(kNow + 20, 1); });
    EXPECT_EQ(removed, 1);  // the limit holds
    storage_->Write([&](StorageWriter& writer) { removed = writer.PurgeReplays(kNow + 20, 10); });
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(Usage().entries, baseline.entries);
    EXPECT_EQ(Usage().answerBytes, baseline.answerBytes);
}

TEST_P(StorageContract, AReadProceedsWhileAWriteTransactionIsHeldOpen) {
    std::promise<void> writeOpen;
    std::promise<void> readDone;
    std::thread writer([&] {
        storage_->Write([&](StorageWriter& w) {
            // Read through the storage while this thread's own write is open; nothing has been
            // changed yet, so it gives version 0.
            Account changed = Read(userId_);
            changed.state = "{\"chips\":5}";
            w.UpdateAccount(changed);
            // Signalled only after the update, so that the reader really meets an uncommitted
            // change.
            writeOpen.set_value();
            // The transaction stays open until the read has finished.
            readDone.get_future().wait_for(kHangGuard);
        });
    });
    writeOpen.get_future().wait();
    std::string seen;
    std::int64_t seenVersion = -1;
    storage_->Read([&](StorageReader& snapshot) {
        auto account = snapshot.FindAccount(userId_);
        seen = account->state;
        seenVersion = account->version;
    });
    readDone.set_value();
    writer.join();
    EXPECT_EQ(seen, "{\"chips\":0}");  // what was committed, not the open write
    EXPECT_EQ(seenVersion, 0);
    EXPECT_EQ(Read(userId_).version, 1);
}

TEST_P(StorageContract, OneReadSeesOneSnapshotWhateverCommitsMeanwhile) {
    std::string before;
    std::string during;
    storage_->Read([&](StorageReader& snapshot) {
        before = snapshot.FindAccount(userId_)->state;
        std::thread other([&] {
            Account changed = Read(userId_);
            changed.state = "{\"chips\":7}";
            storage_->Write([&](StorageWriter& writer) { writer.UpdateAccount(changed); });
        });
        // Joined inside the read, so the other thread's commit falls for certain between the two
        // lookups of one snapshot.
        other.join();
        during = snapshot.FindAccount(userId_)->state;
    });
    EXPECT_EQ(before, during);
    // A new read sees chips 7, which proves that the other write was committed and that the open
    // snapshot was merely unaffected by it.
    EXPECT_EQ(Read(userId_).state, "{\"chips\":7}");
}

// Every grant-once record goes in under a unique key: the second write of the
// same key is a conflict, never a second grant.
struct Seeded {
    // Ids of an account and a message stored before a case's write runs, for the records that
    // refer to them.
    std::int64_t userId = 0;
    std::int64_t messageId = 0;
};

TEST_P(StorageContract, SlotWinsAreListedNewestFirstWithoutTheAskersOwn) {
    std::int64_t other = AddAccount(*storage_, "{}");
    storage_->Write([&](StorageWriter& writer) {
        // The window starts at kNow - 100. Without this win and the asker's own, those at kNow - 1
        // (theme 7) and kNow - 10 (theme 5) remain, in that order.
        writer.AddSlotWin(SlotWin{0, other, 3, 1500, kNow - 500});  // too old for the window asked
        writer.AddSlotWin(SlotWin{0, other, 5, 30, kNow - 10});
        writer.AddSlotWin(SlotWin{0, userId_, 2, 50, kNow - 5});  // the asker's own
        writer.AddSlotWin(SlotWin{0, other, 7, 4000, kNow - 1});
    });
    std::vector<SlotWin> wins;
    storage_->Read(
        [&](StorageReader& snapshot) { wins = snapshot.ListRecentSlotWins(userId_, kNow - 100, 5); });
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(wins[0].theme, 7);
    EXPECT_EQ(wins[0].amountCents, 4000);
    EXPECT_EQ(wins[0].userId, other);
    EXPECT_EQ(wins[1].theme, 5);
    storage_->Read(
        [&](StorageReader& snapshot) { wins = snapshot.ListRecentSlotWins(userId_, kNow - 100, 1); });
    EXPECT_EQ(wins.size(), 1u) << "the limit holds";
}

TEST_P(StorageContract, APurgeOfSlotWinsRemovesOnlyTheOldOnes) {
    storage_->Write([&](StorageWriter& writer) {
        for (int age = 1; age <= 4; ++age)
            writer.AddSlotWin(SlotWin{0, userId_, age, 100, kNow - 100 * age});
    });
    std::int64_t removed = 0;
    storage_->Write([&](StorageWriter& writer) { removed = writer.PurgeSlotWins(kNow - 150, 10); });
    EXPECT_EQ(removed, 3);
    std::vector<SlotWin> left;
    // Asker 0 owns none of these wins and time 0 opens the window fully, so the list shows
    // everything the purge left.
    storage_->Read([&](StorageReader& snapshot) { left = snapshot.ListRecentSlotWins(0, 0, 10); });
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].theme, 1);
}

TEST_P(StorageContract, AOneTimeGrantIsReadBackForItsAccountOnly) {
    std::int64_t other = AddAccount(*storage_, "{}");
    storage_->Write([&](StorageWriter& writer) { writer.RecordOnceGrant(userId_, "item/iphone", kNow); });
    // Each flag starts as the opposite of what is expected, so a lookup that never ran cannot
    // pass.
    bool mine = false;
    bool theirs = true;
    bool anotherGrant = true;
    storage_->Read([&](StorageReader& snapshot) {
        mine = snapshot.HasOnceGrant(userId_, "item/iphone");
        theirs = snapshot.HasOnceGrant(other, "item/iphone");
        anotherGrant = snapshot.HasOnceGrant(userId_, "wheel/first_free");
    });
    EXPECT_TRUE(mine);
    EXPECT_FALSE(theirs);
    EXPECT_FALSE(anotherGrant);
}

// One kind of record and how it is written. The test runs `write` twice with the same ids, so it
// must use the same key each time and must not collide with the seeded rows on its first run.
struct GrantOnceCase {
    std::string name;
    std::function<void(StorageWriter&, const Seeded&)> write;
};

class GrantOnce : public ::testing::TestWithParam<std::tuple<Backend, GrantOnceCase>> {};

TEST_P(GrantOnce, TheSecondWriteOfTheSameKeyIsAConflict) {
    const auto& [backend, grant] = GetParam();
    testsupport::TempDir folder;
    auto storage = backend.open(folder.Path());
    // Members in braces are initialised left to right, and both ids come from the storage, so they
    // cannot clash with later ones.
    Seeded seeded{storage->NextId(IdSequence::Accounts), storage->NextId(IdSequence::Messages)};
    Account account;
    account.userId = seeded.userId;
    account.state = "{}";
    storage->Write([&](StorageWriter& writer) {
        writer.CreateAccount(account);
        writer.AddMessage(InboxMessage{seeded.messageId, seeded.userId, "web_cash", "[]", "{}", kNow, 0});
    });

    // Committed in a transaction of its own and expected to succeed: an exception here fails the
    // test, so a case that conflicts from the start cannot pass.
    storage->Write([&](StorageWriter& writer) { grant.write(writer, seeded); });
    EXPECT_THROW(storage->Write([&](StorageWriter& writer) { grant.write(writer, seeded); }),
                 StorageConflict);
}

// The af id and nonce are fixed, so two calls build records with the same key.
GeneralLogin LoginOf(std::int64_t userId) {
    GeneralLogin login;
    login.afId = "af-1";
    login.nonce = "nonce01";
    login.userId = userId;
    return login;
}

// As with LoginOf, the fixed af id and nonce make a second report collide with the first.
AdWorthReport WorthOf(std::int64_t userId) {
    AdWorthReport report;
    report.afId = "af-1";
    report.nonce = "nonce01";
    report.userId = userId;
    report.worthMicros = 12500;
    return report;
}

std::vector<GrantOnceCase> GrantOnceCases() {
    return {
        {"replay key",
         [](StorageWriter& w, const Seeded&) { w.StoreReplay(Key('k'), "answer", kNow + 100, kNow); }},
        {"applied slot batch",
         [](StorageWriter& w, const Seeded& s) { w.RecordAppliedBatch(s.userId, 4, kNow); }},
        {"one time grant",
         [](StorageWriter& w, const Seeded& s) { w.RecordOnceGrant(s.userId, "item/iphone", kNow); }},
        {"inbox message mark", [](StorageWriter& w, const Seeded& s) { w.MarkMessage(s.messageId, kNow); }},
        {"general login af id and nonce",
         [](StorageWriter& w, const Seeded& s) { w.AddGeneralLogin(LoginOf(s.userId)); }},
        {"ad worth af id and nonce",
         [](StorageWriter& w, const Seeded& s) { w.AddAdWorth(WorthOf(s.userId)); }},
        {"login token",
         [](StorageWriter& w, const Seeded& s) {
             w.AddToken(TokenRecord{"hash", s.userId, kNow, kNow + 9});
         }},
        {"message id",
         [](StorageWriter& w, const Seeded& s) {
             // Offset from the seeded message, which is already stored: its own id would make the
             // very first write conflict.
             w.AddMessage(InboxMessage{s.messageId + 100, s.userId, "web_cash", "[]", "{}", kNow, 0});
         }},
        {"account id",
         [](StorageWriter& w, const Seeded&) {
             Account account;
             // Must differ from the seeded account's id, or the first write would already be
             // refused.
             account.userId = 1000;
             account.state = "{}";
             w.CreateAccount(account);
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageContract, ::testing::ValuesIn(Backends()),
                         testsupport::NameField{});

INSTANTIATE_TEST_SUITE_P(Backends, GrantOnce,
                         ::testing::Combine(::testing::ValuesIn(Backends()),
                                            ::testing::ValuesIn(GrantOnceCases())),
                         [](const auto& param) {
                             // The joined name contains spaces, which a test name may not have, so
                             // it goes through CaseName.
                             return testsupport::CaseName(std::get<0>(param.param).name + " " +
                                                          std::get<1>(param.param).name);
                         });

}  // namespace
}  // namespace gameserver::test
