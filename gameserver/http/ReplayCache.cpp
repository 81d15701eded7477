#include "gameserver/http/ReplayCache.h"

#include "base/Crypto.h"
#include "gameserver/Crypto.h"

namespace gameserver {

ReplaySlot ReplayCache::SlotFor(const std::string& identity, const std::string& path,
                                const std::string& signature) {
    std::string text = identity;
    text.push_back('\n');
    text.append(path).push_back('\n');
    text.append(signature);
    return ReplaySlot{base::crypto::Sha256Hex("replay-key\n" + text),
                      base::crypto::Sha256Hex("replay-seal\n" + text)};
}

std::optional<std::string> ReplayCache::Find(StorageTx& tx, const ReplaySlot& slot, std::int64_t now) const {
    auto sealed = tx.FindReplay(slot.key, now);
    if (!sealed)
        return std::nullopt;
    return Crypto::Open(slot.sealKey, *sealed);
}

void ReplayCache::Store(StorageTx& tx, const ReplaySlot& slot, const std::string& answer, std::int64_t now) {
    tx.StoreReplay(slot.key, Crypto::Seal(slot.sealKey, answer), now + keepSeconds_);
    // Expired entries go at most once a minute.
    std::int64_t last = lastPurge_.load();
    if (now - last >= 60 && lastPurge_.compare_exchange_strong(last, now))
        tx.PurgeReplays(now);
}

}  // namespace gameserver
