#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gameserver/storage/Storage.h"

namespace gameserver {

// The changes one request decided on, held until its answer is ready and then
// applied together in one short write (RunStaged). A request reads from its
// snapshot only, so it does not see the changes it staged itself.
class StagedChanges {
public:
    // A read-only request stages nothing: staging a change is then a fault of
    // the route (std::logic_error), never a silent write.
    enum class Mode { ReadOnly, ReadWrite };

    StagedChanges(Storage& storage, Mode mode);

    // A new id for an account or a message, taken from the storage now.
    std::int64_t NewId(IdSequence sequence);

    void CreateAccount(const Account& account);
    // `account.version` is the version it was read at.
    void UpdateAccount(const Account& account);
    void AddToken(const TokenRecord& token);
    void StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt,
                     std::int64_t now);
    void RecordAppliedBatch(std::int64_t userId, std::int64_t batchId, std::int64_t now);
    void RecordOnceGrant(std::int64_t userId, const std::string& grant, std::int64_t now);
    void AddSlotWin(const SlotWin& win);
    void PurgeSlotWins(std::int64_t before, std::int64_t limit);
    void AddMessage(const InboxMessage& message);
    void MarkMessage(std::int64_t messageId, std::int64_t now);
    void AddGeneralLogin(const GeneralLogin& login);
    void AddAdWorth(const AdWorthReport& report);

    bool Empty() const { return steps_.empty(); }
    // Applies every staged change in the order it was staged.
    void ApplyTo(StorageWriter& writer) const;

private:
    using Step = std::function<void(StorageWriter&)>;
    void Stage(Step step);

    Storage& storage_;
    Mode mode_;
    std::vector<Step> steps_;
};

// One attempt of a request: read from the snapshot, decide, stage the changes.
using StagedAttempt = std::function<void(StorageReader& snapshot, StagedChanges& changes)>;

// How often a request runs before a run of conflicts counts as a fault.
inline constexpr int kMaxStagedAttempts = 8;

// Runs `attempt` on a fresh snapshot and applies what it staged in one write
// (none when it staged nothing). When the write meets a conflict, the attempt
// runs again from the start on a new snapshot, at most kMaxStagedAttempts times
// in all; after that std::runtime_error. Any other exception (a refusal, a
// fault) leaves at once with nothing applied. Gives the number of attempts.
int RunStaged(Storage& storage, const StagedAttempt& attempt);

}  // namespace gameserver
