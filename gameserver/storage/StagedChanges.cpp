/*
 * Collects the changes of a request as closures and later replays them against a StorageWriter, so
 * that deciding happens on a read snapshot and the write stays short. The staging methods wrap
 * their arguments in a lambda and pass it to Stage, which holds the read-only check for them.
 * RunStaged drives the cycle of read, stage and write, and repeats it after a conflict.
 */
#include "gameserver/storage/StagedChanges.h"

#include <stdexcept>

namespace gameserver {

StagedChanges::StagedChanges(Storage& storage, Mode mode) : storage_(storage), mode_(mode) {}

void StagedChanges::Stage(Step step) {
    if (mode_ == Mode::ReadOnly)
        throw std::logic_error("a read-only request tried to change state");
    steps_.push_back(std::move(step));
}

// Runs at once instead of being staged, so an attempt that is repeated draws a fresh id and the
// sequence can have gaps.
std::int64_t StagedChanges::NewId(IdSequence sequence) {
    if (mode_ == Mode::ReadOnly)
        throw std::logic_error("a read-only request asked for a new id");
    return storage_.NextId(sequence);
}

void StagedChanges::CreateAccount(const Account& account) {
    // The capture is a copy because the step runs after the attempt has returned, when its locals
    // are gone. Edits made to the account after this call do not reach the write.
    Stage([account](StorageWriter& writer) { writer.CreateAccount(account); });
}

void StagedChanges::UpdateAccount(const Account& account) {
    Stage([account](StorageWriter& writer) { writer.UpdateAccount(account); });
}

void StagedChanges::AddToken(const TokenRecord& token) {
    Stage([token](StorageWriter& writer) { writer.AddToken(token); });
}

void StagedChanges::StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt,
                                std::int64_t now) {
    Stage([key, answer, expiresAt, now](StorageWriter& writer) {
        writer.StoreReplay(key, answer, expiresAt, now);
    });
}

void StagedChanges::RecordAppliedBatch(std::int64_t userId, std::int64_t batchId, std::int64_t now) {
    Stage([userId, batchId, now](StorageWriter& writer) { writer.RecordAppliedBatch(userId, batchId, now); });
}

void StagedChanges::RecordOnceGrant(std::int64_t userId, const std::string& grant, std::int64_t now) {
    Stage([userId, grant, now](StorageWriter& writer) { writer.RecordOnceGrant(userId, grant, now); });
}

void StagedChanges::AddSlotWin(const SlotWin& win) {
    Stage([win](StorageWriter& writer) { writer.AddSlotWin(win); });
}

void StagedChanges::PurgeSlotWins(std::int64_t before, std::int64_t limit) {
    // The number of removed rows is dropped, since it is known only once the write runs.
    Stage([before, limit](StorageWriter& writer) { writer.PurgeSlotWins(before, limit); });
}

void StagedChanges::AddMessage(const InboxMessage& message) {
    Stage([message](StorageWriter& writer) { writer.AddMessage(message); });
}

void StagedChanges::MarkMessage(std::int64_t messageId, std::int64_t now) {
    Stage([messageId, now](StorageWriter& writer) { writer.MarkMessage(messageId, now); });
}

void StagedChanges::AddGeneralLogin(const GeneralLogin& login) {
    Stage([login](StorageWriter& writer) { writer.AddGeneralLogin(login); });
}

void StagedChanges::AddAdWorth(const AdWorthReport& report) {
    Stage([report](StorageWriter& writer) { writer.AddAdWorth(report); });
}

void StagedChanges::ApplyTo(StorageWriter& writer) const {
    // A throwing step ends the loop, so later steps do not run; the steps before it are undone by
    // the storage's rollback.
    for (const auto& step : steps_)
        step(writer);
}

int RunStaged(Storage& storage, const StagedAttempt& attempt) {
    for (int attempts = 1; attempts <= kMaxStagedAttempts; ++attempts) {
        // Built anew in each round, so steps from a conflicting attempt are not applied again. The
        // attempt itself may run up to kMaxStagedAttempts times, so results it leaves in captured
        // variables must be overwritten, not added to.
        StagedChanges changes(storage, StagedChanges::Mode::ReadWrite);
        storage.Read([&](StorageReader& snapshot) { attempt(snapshot, changes); });
        // Returning here avoids opening a write transaction for nothing. It can also happen on a
        // retry, for example when the second snapshot shows the work already done; the result is
        // then 2.
        if (changes.Empty())
            return attempts;
        // Only the write is inside the try, so an exception from the attempt itself ends the run
        // without a retry.
        try {
            storage.Write([&](StorageWriter& writer) { changes.ApplyTo(writer); });
            return attempts;
        } catch (const StorageConflict&) {
            // Another request changed what this one read: decide again on what is stored now.
        }
    }
    throw std::runtime_error("gave up after " + std::to_string(kMaxStagedAttempts) +
                             " attempts that each met a conflicting change");
}

}  // namespace gameserver
