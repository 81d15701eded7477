#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "gameserver/storage/Storage.h"

namespace gameserver {

// Where one request's answer is kept: the lookup key and the key the answer
// is sealed with. Both derive from the request, and neither can be turned
// back into it.
struct ReplaySlot {
    std::string key;
    std::string sealKey;
};

// Answers of accepted requests, kept under (account or device, path,
// signature) so that a byte-identical repeat gets the stored answer instead
// of acting twice. The entries live in the storage, inside the same
// transaction as the action they record. Answers carry login tokens, so they
// are stored sealed: only a repeat of the very request can open its answer.
class ReplayCache {
public:
    explicit ReplayCache(std::int64_t keepSeconds) : keepSeconds_(keepSeconds) {}

    static ReplaySlot SlotFor(const std::string& identity, const std::string& path,
                              const std::string& signature);

    std::optional<std::string> Find(StorageTx& tx, const ReplaySlot& slot, std::int64_t now) const;
    void Store(StorageTx& tx, const ReplaySlot& slot, const std::string& answer, std::int64_t now);

private:
    std::int64_t keepSeconds_;
    std::atomic<std::int64_t> lastPurge_{0};
};

}  // namespace gameserver
