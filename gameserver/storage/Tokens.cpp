/*
 * Issues and checks login tokens by their hash: Issue stages a record under the hash and returns
 * the plain text, Resolve hashes what the client sent to find that record.
 */
#include "gameserver/storage/Tokens.h"

#include "base/Crypto.h"

namespace gameserver::Tokens {

std::string Hash(const std::string& token) {
    return base::crypto::Sha256Hex(token);
}

std::string Issue(StagedChanges& changes, std::int64_t userId, std::int64_t now,
                  std::int64_t lifetimeSeconds) {
    std::string token = base::crypto::RandomAlphanumeric(40);
    changes.AddToken(TokenRecord{Hash(token), userId, now, now + lifetimeSeconds});
    return token;
}

Resolution Resolve(StorageReader& snapshot, const std::string& token, std::int64_t now) {
    if (token.empty() || token.size() > 256)
        return {Status::Unknown, 0};
    auto record = snapshot.FindToken(Hash(token));
    if (!record)
        return {Status::Unknown, 0};
    // The expiry second itself is too late: issued at 1000 for 60 seconds, a token is Valid at
    // 1059 and Expired at 1060.
    if (record->expiresAt <= now)
        return {Status::Expired, record->userId};
    return {Status::Valid, record->userId};
}

}  // namespace gameserver::Tokens
