#pragma once

#include <cstdint>
#include <string>

namespace bench {

// The game's requests as the load generator sends them, written out as HTTP
// text: the common parameters, a fresh timestamp and a nonce that makes each
// one unique (so the replay store never answers in its place), signed as the
// game signs them (sorted pairs, the token in front, the secret behind,
// SHA-1). GET for the paths the game reads with GET, a JSON POST otherwise.
class SignedRequests {
public:
    // `clockOffsetSeconds` moves the signed timestamps, as on a device whose
    // clock follows a server clock that was moved.
    SignedRequests(std::string host, std::string secret, std::string path, std::int64_t clockOffsetSeconds = 0);

    // Every request then carries a slot batch as the game reports it
    // ("slots_info"): `spins` spins of `theme`, none doubled, under the
    // request's nonce as its batch id, so each batch is new to the server.
    void CarrySlotBatch(int theme, int spins);

    // The whole request (head and body) for one device and login token.
    std::string Make(const std::string& udid, const std::string& token, std::uint64_t nonce) const;
    const std::string& Path() const { return path_; }

    static bool IsRead(const std::string& path);

private:
    std::string host_;
    std::string secret_;
    std::string path_;
    std::int64_t clockOffsetSeconds_ = 0;
    int batchTheme_ = 0;
    int batchSpins_ = 0;
};

}  // namespace bench
