#include "gameserver/http/ReplayCache.h"

#include <algorithm>

#include "base/Crypto.h"
#include "gameserver/Crypto.h"
#include "gameserver/Deflate.h"

namespace gameserver {
namespace {

// What is sealed: one form byte, then the answer as it is or deflated.
// Entries of an earlier server hold the bare answer, which always begins
// with '{', so they read as the plain form.
constexpr char kPlain = 0;
constexpr char kDeflated = 1;
// No answer the server builds comes near this; a larger expansion is damage.
constexpr std::size_t kMaxAnswerBytes = 16 * 1024 * 1024;

// Deflated when that makes the entry smaller, as it does for every answer but
// the shortest.
std::string Pack(const std::string& answer) {
    std::string deflated = Deflate::Compress(answer);
    if (deflated.size() < answer.size())
        return kDeflated + deflated;
    return kPlain + answer;
}

std::optional<std::string> Unpack(const std::string& packed) {
    if (packed.empty())
        return std::nullopt;
    switch (packed[0]) {
        case kPlain:
            return packed.substr(1);
        case kDeflated:
            return Deflate::Expand(std::string_view(packed).substr(1), kMaxAnswerBytes);
        case '{':
            return packed;
        default:
            return std::nullopt;
    }
}

}  // namespace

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
    auto packed = Crypto::Open(slot.sealKey, *sealed);
    if (!packed)
        return std::nullopt;
    return Unpack(*packed);
}

void ReplayCache::Stage(StagedChanges& changes, const ReplaySlot& slot, const std::string& answer,
                        std::int64_t timestamp, std::int64_t now) const {
    changes.StoreReplay(slot.key, Crypto::Seal(slot.sealKey, Pack(answer)), ExpiryOf(timestamp, now), now);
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
