/*
 * Answers two signed form requests, one that stores a device login and one that stores an ad's
 * reported revenue. Handle reads the clock once, has ReadSignedForm check the form, and then runs
 * Login or AdWorth inside RunStaged, where reads go to a snapshot and writes are collected as
 * staged changes. Any check may throw RequestError, which Handle turns into a failure envelope
 * through Refuse. A repeated request is recognised by its af_id and nonce and stores nothing new.
 */
#include "gameserver/features/GeneralBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Crypto.h"
#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/Money.h"
#include "gameserver/TextRules.h"
#include "gameserver/features/GeneralSignature.h"
#include "gameserver/http/Envelope.h"
#include "gameserver/http/RequestParser.h"

namespace gameserver {
namespace {

using nlohmann::json;

const char* const kApiLogin = "api/login";
const char* const kApiAdWorth = "api/ad_worth";

bool IsNonce(const std::string& text) {
    return text.size() >= 6 && text.size() <= 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

bool IsKnownAdType(std::int64_t type) {
    return type == 1 || (type >= 10001 && type <= 10016) || (type >= 20001 && type <= 20005);
}

// Only presence is tested, so an empty value passes and is left to the caller's checks. The result
// refers into the map and is valid only as long as the map is.
const std::string& Required(const RequestParams& fields, const char* name) {
    auto it = fields.find(name);
    if (it == fields.end())
        throw RequestError(ErrorCode::kBadParameter, std::string("missing field: ") + name);
    return it->second;
}

// A missing field and an empty one look the same in the result; a caller that must tell them apart
// has to ask the map.
std::string Optional(const RequestParams& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

void Check(bool ok, const char* message) {
    if (!ok)
        throw RequestError(ErrorCode::kBadParameter, message);
}

// Plain decimal notation: digits with at most one ".", then an optional
// exponent. No sign, no hex, no "nan" or "inf".
bool IsDecimalText(const std::string& text) {
    std::size_t i = 0;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // At least one digit must come before the exponent, so "." and "e5" fail, while "5." and ".5"
    // pass.
    if (digits == 0)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != 'e' && text[i] != 'E')
        return false;
    // For "1.5e-3" the loop stops at the "e" with two digits counted; the sign is skipped here and
    // the rest, "3", must be digits. "1e" and "1e+" fail because nothing is left after the
    // exponent mark.
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == text.size())
        return false;
    return std::all_of(text.begin() + static_cast<long>(i), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The ad's revenue in US dollars from the impression the device handed on:
// "publisher_revenue" (mopub layers) or "revenue" (ironsource), a number or
// a decimal text. Absent means the ad earned nothing known.
double ReadWorth(const json& impression, const std::string& mediation) {
    // Any mediation but "ironsource" reads the mopub key, so the caller must have refused unknown
    // names.
    const char* key = mediation == "ironsource" ? "revenue" : "publisher_revenue";
    if (!impression.contains(key))
        return 0;
    const json& value = impression.at(key);
    double worth = 0;
    if (value.is_number()) {
        worth = value.get<double>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty())
            return 0;
        Check(text.size() <= 32 && IsDecimalText(text), "the impression's revenue is not a number");
        // The text was checked first because strtod alone would also take signs, hex, "nan" or
        // trailing letters.
        worth = std::strtod(text.c_str(), nullptr);
    } else {
        // A null counts as no known revenue, like an absent key; booleans, lists and objects are
        // refused.
        Check(value.is_null(), "the impression's revenue is not a number");
    }
    // This covers both sources: a negative JSON number stops here, and so does a text like
    // "1e999", which passes the notation check but overflows to infinity.
    Check(std::isfinite(worth) && worth >= 0 && worth <= GeneralBackend::kMaxAdWorth,
          "the impression's revenue is out of range");
    return worth;
}

// What the device forwards as ad revenue: the worth in dollars, when there is any.
json WorthAnswer(std::int64_t worthMicros) {
    return worthMicros > 0 ? json{{"worth", Money::DollarsFromMicros(worthMicros)}} : json::object();
}

}  // namespace

GeneralBackend::GeneralBackend(Storage& storage, const ServerSettings& settings, const ServerClock& clock)
    : storage_(storage), settings_(settings), clock_(clock) {}

ApiAnswer GeneralBackend::Refuse(int code, const std::string& message, const GeneralRequest& request) const {
    // The path is whatever the request carried, so at most 64 characters of it go into the log.
    Log::Info("general " + request.path.substr(0, 64) + " refused with " + std::to_string(code) + ": " +
              message);
    return ApiAnswer{Envelope::Failure(code, message, clock_.Now()), code, false};
}

RequestParams GeneralBackend::ReadSignedForm(const GeneralRequest& request, std::int64_t now) const {
    if (request.path != kApiLogin && request.path != kApiAdWorth)
        throw RequestError(ErrorCode::kUnknownPath, "unknown path");
    // The content type is compared as a prefix, so a trailing "; charset=utf-8" is accepted.
    if (request.method != "POST" || request.contentType.rfind("application/x-www-form-urlencoded", 0) != 0)
        throw RequestError(ErrorCode::kBadParameter,
                           "a form POST (application/x-www-form-urlencoded) is needed");
    std::string error;
    auto fields = RequestParser::FromFormBody(request.body, error);
    if (!fields)
        throw RequestError(ErrorCode::kBadParameter, error);
    // The later fields.at() calls for these names, here and in the handlers, rely on this loop
    // having refused a form without them.
    for (const char* name : {"bundle_id", "timestamp", "nonce", "app_key", "signature"})
        Required(*fields, name);
    const std::string& timestamp = fields->at("timestamp");
    // At most 18 digits always fit a signed 64-bit number, so strtoll below cannot overflow.
    Check(TextRules::IsDigits(timestamp, 18), "timestamp must be whole seconds");
    // The app key is public but must be ours; the signature proves the secret.
    bool keyMatches = base::crypto::ConstantTimeEquals(fields->at("app_key"), settings_.generalAppKey);
    // A foreign app key and a wrong signature get the same answer. The time window comes after
    // this test, so only a correctly signed form is told that it is stale.
    if (!keyMatches ||
        !GeneralSignature::Verify(*fields, settings_.generalAppKey, settings_.generalSecretKey))
        throw RequestError(ErrorCode::kBadSignature, "bad signature");
    // The distance counts both ways: a device clock that runs ahead is refused just like one that
    // lags.
    if (std::llabs(std::strtoll(timestamp.c_str(), nullptr, 10) - now) > settings_.timestampWindowSeconds)
        throw RequestError(ErrorCode::kStaleTimestamp, "request timestamp outside the accepted window");
    Check(IsNonce(fields->at("nonce")), "nonce must be 6..16 of 0-9 and a-z");
    Check(TextRules::IsMadeOf(fields->at("bundle_id"), 1, 128, "._-"),
          "bundle_id must be 1..128 letters, digits, '.', '_' or '-'");
    return std::move(*fields);
}

ApiAnswer GeneralBackend::Handle(const GeneralRequest& request) {
    const std::int64_t now = clock_.Now();
    ApiAnswer answer;
    try {
        RequestParams fields = ReadSignedForm(request, now);
        const std::int64_t deviceTime = std::strtoll(fields.at("timestamp").c_str(), nullptr, 10);
        // This block can run more than once when a racing request conflicts. It must therefore
        // leave the fields unchanged, and it assigns the whole answer anew on each run.
        RunStaged(storage_, [&](StorageReader& snapshot, StagedChanges& changes) {
            json data = request.path == kApiLogin ? Login(fields, deviceTime, snapshot, changes, now)
                                                  : AdWorth(fields, deviceTime, snapshot, changes, now);
            answer = ApiAnswer{Envelope::Success(data, now), ErrorCode::kOk, false};
        });
    } catch (const RequestError& refusal) {
        // A refusal hands its own code and message to the client. Other exceptions are logged with
        // their text, and the client sees only a general message.
        return Refuse(refusal.Code(), refusal.what(), request);
    } catch (const std::exception& fault) {
        Log::Error("internal error on general " + request.path.substr(0, 64) + ": " + fault.what());
        return ApiAnswer{Envelope::Failure(ErrorCode::kInternal, "internal server error", now),
                         ErrorCode::kInternal, false};
    }
    return answer;
}

json GeneralBackend::Login(const RequestParams& fields, std::int64_t deviceTime, StorageReader& snapshot,
                           StagedChanges& changes, std::int64_t now) {
    GeneralLogin login;
    login.afId = Required(fields, "af_id");
    login.idfa = Required(fields, "idfa");
    login.version = Required(fields, "version");
    login.timezone = Required(fields, "timezone");
    login.nonce = fields.at("nonce");
    login.bundleId = fields.at("bundle_id");
    login.deviceTime = deviceTime;
    login.receivedAt = now;
    // Unlike an ad worth report, a login needs a valid af_id, since that id later links ad reports
    // to a user.
    Check(TextRules::IsAttributionId(login.afId), "af_id must be 1..64 letters, digits, '-', '_' or '.'");
    Check(TextRules::IsAdvertisingId(login.idfa), "idfa must be 1..64 letters, digits or '-'");
    Check(TextRules::IsDigits(login.version, 9), "version must be a whole number");
    Check(TextRules::IsMadeOf(login.timezone, 0, 64, "/_+-:."),
          "timezone must be up to 64 letters, digits or / _ + - : .");
    std::string userText = Optional(fields, "user_id");
    // Presence decides, not content, so an empty user_id that was sent still goes through the
    // digit check. Without the field the login is stored for the device alone.
    if (fields.count("user_id") != 0) {
        Check(TextRules::IsDigits(userText, 18), "user_id must be a whole number");
        login.userId = std::strtoll(userText.c_str(), nullptr, 10);
        if (!snapshot.FindAccount(login.userId))
            throw RequestError(ErrorCode::kAccountMissing, "account does not exist");
    }
    // The table's unique (af_id, nonce) makes a racing copy conflict and run
    // again, and then it finds this one.
    if (snapshot.FindGeneralLogin(login.afId, login.nonce)) {
        Log::Info("general login repeated; nothing changes");
        // The repeat gets the same empty success as the first request, so a client that lost the
        // answer can simply send again.
        return json::object();
    }
    changes.AddGeneralLogin(login);
    Log::Info("general login of " + (login.userId > 0 ? "user " + std::to_string(login.userId) : "a device") +
              " stored");
    return json::object();
}

json GeneralBackend::AdWorth(const RequestParams& fields, std::int64_t deviceTime, StorageReader& snapshot,
                             StagedChanges& changes, std::int64_t now) {
    AdWorthReport report;
    report.afId = Optional(fields, "af_id");
    report.nonce = fields.at("nonce");
    report.signature = fields.at("signature");
    // Verify accepts the signature in either hex case. Storing it in upper case lets a repeat in
    // the other case still equal the stored one below.
    std::transform(report.signature.begin(), report.signature.end(), report.signature.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    report.bundleId = fields.at("bundle_id");
    report.mediation = Required(fields, "mediation");
    report.impressionData = Required(fields, "impression_data");
    report.deviceTime = deviceTime;
    report.receivedAt = now;
    // Before the attribution service answers the device has no id yet.
    Check(report.afId.empty() || TextRules::IsAttributionId(report.afId),
          "af_id must be up to 64 letters, digits, '-', '_' or '.'");
    Check(report.mediation == "mopub" || report.mediation == "ironsource",
          "mediation must be \"mopub\" or \"ironsource\"");
    const std::string& typeText = Required(fields, "type");
    Check(TextRules::IsDigits(typeText, 5) && IsKnownAdType(std::strtoll(typeText.c_str(), nullptr, 10)),
          "type must be 1, 10001..10016 or 20001..20005");
    report.type = static_cast<int>(std::strtol(typeText.c_str(), nullptr, 10));
    // The size is tested before parsing, which bounds the work and the stored text.
    Check(report.impressionData.size() <= kMaxImpressionBytes, "impression_data is too long");
    // The false argument makes the parser return a discarded value instead of throwing, so bad
    // JSON becomes an ordinary refusal and not an internal error.
    json impression = json::parse(report.impressionData, nullptr, false);
    Check(!impression.is_discarded() && impression.is_object(), "impression_data must be a JSON object");
    report.worthMicros = Money::MicrosFromDollars(ReadWorth(impression, report.mediation));

    if (auto earlier = snapshot.FindAdWorth(report.afId, report.nonce)) {
        // The signature covers the other fields, the timestamp included, so equal signatures mean
        // the same form sent again. A different one means the nonce was reused for other content.
        if (earlier->signature != report.signature)
            throw RequestError(ErrorCode::kBadParameter, "nonce already used for another report");
        Log::Info("general ad worth repeated; nothing changes");
        // The answer comes from the stored report, so a repeat returns the worth that was recorded
        // the first time.
        return WorthAnswer(earlier->worthMicros);
    }
    // The report names no user itself; the user comes from the logins stored for this af_id. Zero
    // means none is known, and the report is stored all the same.
    report.userId = report.afId.empty() ? 0 : snapshot.LatestGeneralUser(report.afId);
    changes.AddAdWorth(report);
    Log::Info("general ad worth " + std::to_string(report.worthMicros) + " micro-dollars (type " +
              std::to_string(report.type) + ") stored for " +
              (report.userId > 0 ? "user " + std::to_string(report.userId) : "no known user"));
    return WorthAnswer(report.worthMicros);
}

}  // namespace gameserver
