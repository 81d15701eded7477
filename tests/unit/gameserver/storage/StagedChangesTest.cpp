// RunStaged: requests decide on a snapshot and apply in a short write; a
// conflicting change makes the request decide again, never act twice.

#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "gameserver/storage/StagedChanges.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "unit/gameserver/storage/StorageTestKit.h"

namespace gameserver::test {
namespace {

// A state without "chips" gives -1, which no test here expects, so a lost key cannot pass for zero
// chips.
int Chips(const Account& account) {
    return nlohmann::json::parse(account.state).value("chips", -1);
}

// One request's attempt: read the account, add one chip, stage the update.
// `between` runs after the read, before the change is staged: where a test
// lets another request overtake this one.
StagedAttempt AddOneChip(std::int64_t userId, const std::function<void(int attempt)>& between = {}) {
    // Shared by every copy of the returned callable, so the number handed to `between` keeps
    // counting across retries: 1 on the first attempt, 2 on the next.
    auto attempts = std::make_shared<int>(0);
    return [userId, between, attempts](StorageReader& snapshot, StagedChanges& changes) {
        // userId must name a stored account, since the result is dereferenced at once.
        Account account = *snapshot.FindAccount(userId);
        if (between)
            between(++*attempts);
        account.state = nlohmann::json{{"chips", Chips(account) + 1}}.dump();
        // The staged account still carries the version it was read at, which is how an overtaking
        // change is noticed when this one is applied.
        changes.UpdateAccount(account);
    };
}

class RunStagedTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { storage_ = GetParam().open(folder_.Path()); }

    // Declared before storage_, so the storage is destroyed first, while the folder holding its
    // files still exists.
    testsupport::TempDir folder_;
    std::unique_ptr<Storage> storage_;
};

TEST_P(RunStagedTest, TwoConcurrentChangesOfOneAccountAreBothAppliedExactlyOnce) {
    const std::int64_t userId = AddAccount(*storage_, "{\"chips\":0}");
    std::promise<void> firstHasRead;
    std::promise<void> secondCommitted;
    auto secondDone = secondCommitted.get_future();
    int firstAttempts = 0;
    std::thread first([&] {
        // The first request reads version 0 and pauses; the second commits chips 1 at version 1.
        // The first request's update over version 0 then conflicts, and its second attempt reads
        // chips 1 and stores chips 2 at version 2.
        firstAttempts = RunStaged(*storage_, AddOneChip(userId, [&](int attempt) {
            // Only the first attempt signals and waits: setting the promise again on the retry
            // would throw.
            if (attempt == 1) {
                firstHasRead.set_value();
                // Bounded, because if deciding held a lock, the second request could not commit
                // and would never release this wait.
                secondDone.wait_for(kHangGuard);
            }
        }));
    });
    firstHasRead.get_future().wait();
    int secondAttempts = RunStaged(*storage_, AddOneChip(userId));
    secondCommitted.set_value();
    first.join();

    EXPECT_EQ(secondAttempts, 1);
    EXPECT_EQ(firstAttempts, 2);  // its first decision was made on a stale account
    Account stored = ReadAccount(*storage_, userId);
    EXPECT_EQ(Chips(stored), 2);
    EXPECT_EQ(stored.version, 2);
}

TEST_P(RunStagedTest, ChangesOfDifferentAccountsDoNotWaitForEachOther) {
    const std::int64_t slowUser = AddAccount(*storage_, "{\"chips\":0}");
    const std::int64_t quickUser = AddAccount(*storage_, "{\"chips\":10}");
    std::promise<void> slowHasRead;
    std::promise<void> quickCommitted;
    auto quickDone = quickCommitted.get_future();
    int slowAttempts = 0;
    std::thread slow([&] {
        slowAttempts = RunStaged(*storage_, AddOneChip(slowUser, [&](int) {
            // This hook ignores the attempt number because one attempt is expected; a retry would
            // set the promise twice and throw.
            slowHasRead.set_value();
            quickDone.wait_for(kHangGuard);
        }));
    });
    slowHasRead.get_future().wait();
    // The slow request is still deciding; the quick one reads, decides and
    // commits all the same.
    int quickAttempts = RunStaged(*storage_, AddOneChip(quickUser));
    EXPECT_EQ(Chips(ReadAccount(*storage_, quickUser)), 11);
    // The slow request is still paused in its hook here, so its chip must not be visible yet.
    EXPECT_EQ(Chips(ReadAccount(*storage_, slowUser)), 0);
    quickCommitted.set_value();
    slow.join();

    EXPECT_EQ(quickAttempts, 1);
    EXPECT_EQ(slowAttempts, 1);  // nothing it read was changed
    EXPECT_EQ(Chips(ReadAccount(*storage_, slowUser)), 1);
}

TEST_P(RunStagedTest, ARefusedAttemptAppliesNothing) {
    const std::int64_t userId = AddAccount(*storage_, "{\"chips\":0}");
    EXPECT_THROW(RunStaged(*storage_,
                           [&](StorageReader& snapshot, StagedChanges& changes) {
                               // The update is really staged before the throw, so version 0
                               // afterwards shows that staged work was dropped, not that there was
                               // none.
                               AddOneChip(userId)(snapshot, changes);
                               throw std::invalid_argument("refused after deciding");
                           }),
                 std::invalid_argument);
    EXPECT_EQ(ReadAccount(*storage_, userId).version, 0);
}

TEST_P(RunStagedTest, ARequestThatKeepsMeetingConflictsGivesUpAfterTheBound) {
    const std::int64_t userId = AddAccount(*storage_, "{\"chips\":0}");
    int attempts = 0;
    EXPECT_THROW(RunStaged(*storage_,
                           [&](StorageReader& snapshot, StagedChanges& changes) {
                               ++attempts;
                               Account account = *snapshot.FindAccount(userId);
                               // Each attempt reads version 0 and stages version 1, so even a
                               // fresh snapshot cannot resolve the conflict and only the bound
                               // ends the retries.
                               account.version += 1;  // never what is stored
                               changes.UpdateAccount(account);
                           }),
                 std::runtime_error);
    EXPECT_EQ(attempts, kMaxStagedAttempts);
    EXPECT_EQ(ReadAccount(*storage_, userId).version, 0);
}

TEST_P(RunStagedTest, AReadOnlyRequestCannotStageAChange) {
    // Built directly, without RunStaged, to show that the mode itself refuses both staging a
    // change and drawing an id.
    StagedChanges readOnly(*storage_, StagedChanges::Mode::ReadOnly);
    EXPECT_THROW(readOnly.MarkMessage(1, kTestNow), std::logic_error);
    EXPECT_THROW(readOnly.NewId(IdSequence::Accounts), std::logic_error);
    EXPECT_TRUE(readOnly.Empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, RunStagedTest, ::testing::ValuesIn(Backends()), testsupport::NameField{});

}  // namespace
}  // namespace gameserver::test
