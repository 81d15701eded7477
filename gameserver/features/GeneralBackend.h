#pragma once

#include <string>

#include "gameserver/Clock.h"
#include "gameserver/Settings.h"
#include "gameserver/http/Requests.h"
#include "gameserver/http/Routes.h"
#include "gameserver/storage/StagedChanges.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// The general back end: form POSTs "api/login" and "api/ad_worth", signed
// with their own app key and secret key (GeneralSignature). It stores the
// device logins and the reported ad worth; each (af_id, nonce) acts once.
// Answers use the game envelope; only data.worth of an ad worth answer is
// read by the game.
class GeneralBackend {
public:
    GeneralBackend(Storage& storage, const ServerSettings& settings, const ServerClock& clock);

    ApiAnswer Handle(const GeneralRequest& request);

    // Highest worth of one ad accepted, in US dollars; it is kept in
    // millionths of a dollar (AdWorthReport::worthMicros).
    static constexpr double kMaxAdWorth = 100.0;
    // Longest impression text accepted, in bytes.
    static constexpr std::size_t kMaxImpressionBytes = 6144;

private:
    ApiAnswer Refuse(int code, const std::string& message, const GeneralRequest& request) const;
    // The fields of a well-formed, signed and timely form; RequestError otherwise.
    RequestParams ReadSignedForm(const GeneralRequest& request, std::int64_t now) const;
    nlohmann::json Login(const RequestParams& fields, std::int64_t deviceTime, StorageReader& snapshot,
                         StagedChanges& changes, std::int64_t now);
    nlohmann::json AdWorth(const RequestParams& fields, std::int64_t deviceTime, StorageReader& snapshot,
                           StagedChanges& changes, std::int64_t now);

    Storage& storage_;
    const ServerSettings& settings_;
    const ServerClock& clock_;
};

}  // namespace gameserver
