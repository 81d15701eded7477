#pragma once

#include <cstdint>
#include <string>

#include "gameserver/storage/StagedChanges.h"
#include "gameserver/storage/Storage.h"

// Login tokens: random, handed to the client once and stored only as their
// SHA-256 hash. Every login issues a new one; older ones stay valid until
// they expire.
namespace gameserver::Tokens {

enum class Status { Valid, Unknown, Expired };

struct Resolution {
    Status status = Status::Unknown;
    std::int64_t userId = 0;
};

// Stages the new token; it is valid once the request's changes are applied.
std::string Issue(StagedChanges& changes, std::int64_t userId, std::int64_t now,
                  std::int64_t lifetimeSeconds);
Resolution Resolve(StorageReader& snapshot, const std::string& token, std::int64_t now);
std::string Hash(const std::string& token);

}  // namespace gameserver::Tokens
