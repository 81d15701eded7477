#include "gameserver/http/ReplayCache.h"

#include <algorithm>

#include "base/Crypto.h"
#include "gameserver/Crypto.h"

namespace gameserver {

ReplaySlot ReplayCache::SlotFor(const std::string& identity, const std::string& path,
                                const std::string& signature) {
    std::string text = identity;
    text.push_back('\n');
    text.append(path).push_back('\n');
    text.append(signature);
    // The first bytes of the digest are key enough, and a short key keeps the store small.
    std::string digestHex = base::crypto::Sha256Hex("replay-key\n" + text);
    return ReplaySlot{*base::crypto::HexDecode(std::string_view(digestHex).substr(0, 2 * kReplayKeyBytes)),
                      base::crypto::Sha256Hex("replay-seal\n" + text)};
}

std::optional<std::string> ReplayCache::Find(StorageReader& snapshot, const ReplaySlot& slot,
                                             std::int64_t now) const {
    auto sealed = snapshot.FindReplay(slot.key, now);
    if (!sealed)
        return std::nullopt;
    return Crypto::Open(slot.sealKey, *sealed);
}

void ReplayCache::Stage(StagedChanges& changes, const ReplaySlot& slot, const std::string& answer,
                        std::int64_t timestamp, std::int64_t now) const {
    changes.StoreReplay(slot.key, Crypto::Seal(slot.sealKey, answer), ExpiryOf(timestamp, now), now);
}

std::int64_t ReplayCache::ExpiryOf(std::int64_t timestamp, std::int64_t now) const {
    // A retry is accepted while |timestamp - now| <= window, so its entry must
    // outlive timestamp + window; an entry is found while expires_at > now.
    return std::max(now + keepSeconds_, timestamp + windowSeconds_ + 1);
}

std::int64_t ReplayCache::PurgeIfDue(Storage& storage, std::int64_t now) {
    std::int64_t last = lastPurge_.load();
    if (now - last < kPurgeEverySeconds || !lastPurge_.compare_exchange_strong(last, now))
        return 0;
    return PurgeExpired(storage, now);
}

std::int64_t ReplayCache::PurgeExpired(Storage& storage, std::int64_t now) {
    // Small batches, each its own short write, so a long backlog never holds
    // the writer for long.
    std::int64_t total = 0;
    std::int64_t removed = 0;
    do {
        storage.Write([&](StorageWriter& writer) { removed = writer.PurgeReplays(now, kPurgeBatch); });
        total += removed;
    } while (removed == kPurgeBatch);
    return total;
}

}  // namespace gameserver
