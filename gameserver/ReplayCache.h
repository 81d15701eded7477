#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/Storage.h"

namespace gameserver {

// Answers of accepted requests, kept under (account or device, path,
// signature) so that a byte-identical repeat gets the stored answer instead
// of acting twice. The entries live in the storage, inside the same
// transaction as the action they record.
class ReplayCache {
public:
    explicit ReplayCache(std::int64_t keepSeconds) : keepSeconds_(keepSeconds) {}

    static std::string Key(const std::string& identity, const std::string& path,
                           const std::string& signature);

    std::optional<std::string> Find(StorageTx& tx, const std::string& key, std::int64_t now) const;
    void Store(StorageTx& tx, const std::string& key, const std::string& answer, std::int64_t now);

private:
    std::int64_t keepSeconds_;
    std::atomic<std::int64_t> lastPurge_{0};
};

}  // namespace gameserver
