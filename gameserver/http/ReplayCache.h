#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/storage/StagedChanges.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// Where one request's answer is kept: the lookup key and the key the answer
// is sealed with. Both derive from the request, and neither can be turned
// back into it.
struct ReplaySlot {
    std::string key;      // kReplayKeyBytes raw bytes
    std::string sealKey;  // 64 hex digits
};

// Answers of accepted requests that change state, kept under (account or device, path,
// signature) so that a byte-identical repeat gets the stored answer instead
// of acting twice. The entries live in the storage and are written in the
// same write transaction as the changes they record. Answers carry login tokens, so they
// are stored sealed: only a repeat of the very request can open its answer.
class ReplayCache {
public:
    // Answers are kept `keepSeconds`, and never less than a byte-identical
    // retry would still be accepted: until the request's timestamp plus
    // `windowSeconds` (the timestamp window).
    ReplayCache(std::int64_t keepSeconds, std::int64_t windowSeconds)
        : keepSeconds_(keepSeconds), windowSeconds_(windowSeconds) {}

    static ReplaySlot SlotFor(const std::string& identity, const std::string& path,
                              const std::string& signature);

    std::optional<std::string> Find(StorageReader& snapshot, const ReplaySlot& slot, std::int64_t now) const;
    // Seals the answer now and stages it with the request's other changes.
    // `timestamp` is the request's own.
    void Stage(StagedChanges& changes, const ReplaySlot& slot, const std::string& answer,
               std::int64_t timestamp, std::int64_t now) const;
    // Until when an answer staged at `now` for a request of `timestamp` is kept.
    std::int64_t ExpiryOf(std::int64_t timestamp, std::int64_t now) const;

    // Removes the expired entries when the last purge is kPurgeEverySeconds
    // of server time ago, not on every request; gives how many went.
    std::int64_t PurgeIfDue(Storage& storage, std::int64_t now);
    // Removes every entry expired at `now`; gives how many went.
    static std::int64_t PurgeExpired(Storage& storage, std::int64_t now);

    static constexpr std::int64_t kPurgeEverySeconds = 60;
    static constexpr std::int64_t kPurgeBatch = 1000;

private:
    std::int64_t keepSeconds_;
    std::int64_t windowSeconds_;
    std::atomic<std::int64_t> lastPurge_{0};
};

}  // namespace gameserver
