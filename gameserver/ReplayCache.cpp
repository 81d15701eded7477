#include "gameserver/ReplayCache.h"

#include "gameserver/Crypto.h"

namespace gameserver {

std::string ReplayCache::Key(const std::string& identity, const std::string& path,
                             const std::string& signature) {
    // Hashing keeps the key short and keeps tokens or device ids out of the table.
    std::string text = identity;
    text.push_back('\n');
    text.append(path).push_back('\n');
    text.append(signature);
    return Crypto::Sha256Hex(text);
}

std::optional<std::string> ReplayCache::Find(StorageTx& tx, const std::string& key, std::int64_t now) const {
    return tx.FindReplay(key, now);
}

void ReplayCache::Store(StorageTx& tx, const std::string& key, const std::string& answer, std::int64_t now) {
    tx.StoreReplay(key, answer, now + keepSeconds_);
    // Expired entries go at most once a minute.
    std::int64_t last = lastPurge_.load();
    if (now - last >= 60 && lastPurge_.compare_exchange_strong(last, now))
        tx.PurgeReplays(now);
}

}  // namespace gameserver
