/*
 * Carries out operator actions on players, switches and fault rules. Handle finds the action by
 * name, makes sure the input is a JSON object and runs the matching function under one set of
 * exception handlers. The functions check their own input and answer with a code (0 for success),
 * a message and a data object. Messages and credentials are staged against a snapshot, token
 * expiry is written directly, and maintenance and the clock offset go through the shared switches.
 * Handle does not see the peer's address, so IsLoopbackPeer has to be applied before it is called.
 */
#include "gameserver/http/AdminHandlers.h"

#include <functional>
#include <map>

#include "base/JsonDump.h"
#include "gameserver/Crypto.h"
#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/Money.h"
#include "gameserver/features/MessageFeature.h"
#include "gameserver/storage/StagedChanges.h"

namespace gameserver::AdminHandlers {
namespace {

using nlohmann::json;

AdminAnswer Bad(const std::string& message) {
    return {ErrorCode::kBadParameter, message, json::object()};
}

// Whole numbers arrive as JSON numbers in a body and as texts in a query.
std::optional<std::int64_t> WholeNumber(const json& input, const char* key) {
    if (!input.contains(key))
        return std::nullopt;
    const json& value = input.at(key);
    // A JSON number with a fraction part, even 5.0, is not an integer here and ends as nullopt, as
    // does a missing key.
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
        // Refuses an empty text and a lone minus sign. The limit of 18 characters, sign included,
        // keeps stoll below from overflowing: eighteen nines are still under the 64-bit maximum of
        // about 9.22e18.
        if (text.size() <= start || text.size() > 18)
            return std::nullopt;
        for (std::size_t i = start; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
        }
        return std::stoll(text);
    }
    return std::nullopt;
}

std::optional<Account> FindPlayer(AdminContext& context, std::int64_t userId) {
    std::optional<Account> account;
    // The account is carried out of the lambda in a local, so callers work on it after the read
    // has ended.
    context.storage.Read([&](StorageReader& snapshot) { account = snapshot.FindAccount(userId); });
    return account;
}

AdminAnswer ReadPlayer(AdminContext& context, const json& input) {
    auto userId = WholeNumber(input, "user_id");
    if (!userId)
        return Bad("user_id must be a whole number");
    auto account = FindPlayer(context, *userId);
    if (!account)
        return {ErrorCode::kAccountMissing, "account does not exist", json::object()};
    // Parsing with exceptions off turns an unreadable state into a discarded value, which the
    // answer shows as null; the other account fields can still be read.
    auto state = json::parse(account->state, nullptr, false);
    return {0,
            "",
            {{"user_id", account->userId},
             {"udid", account->udid},
             {"email", account->email},
             {"created_at", account->createdAt},
             {"state", state.is_discarded() ? json() : state}}};
}

AdminAnswer PostMessage(AdminContext& context, const json& input) {
    auto userId = WholeNumber(input, "user_id");
    if (!userId)
        return Bad("user_id must be a whole number");
    // value() gives the default for a missing key but throws when a text is expected and another
    // type is there; Handle turns that into a bad-parameter answer.
    std::string type = input.value("type", std::string());
    json items = input.value("items", json::array());
    json data = input.value("data", json::object());
    std::string problem = MessageFeature::CheckNewMessage(type, items, data);
    if (!problem.empty())
        return Bad(problem);
    // Only the checked fields are kept, whatever else the input carried.
    json storedItems = MessageFeature::StoredItems(items);
    json storedData = json::object();
    // An input of {"slots": 3, "note": "x"} is stored as {"slots": 3}; without slots an empty
    // object is stored.
    if (data.contains("slots"))
        storedData["slots"] = data.at("slots");
    items = storedItems;
    data = storedData;
    std::int64_t id = 0;
    bool known = false;
    // The lambda may run again when its changes conflict with another write, so it sets known and
    // id afresh instead of building on an earlier run. The account is looked up on the same
    // snapshot, and an unknown one leaves nothing staged.
    RunStaged(context.storage, [&](StorageReader& snapshot, StagedChanges& changes) {
        known = snapshot.FindAccount(*userId).has_value();
        if (!known)
            return;
        id = changes.NewId(IdSequence::Messages);
        changes.AddMessage(InboxMessage{id, *userId, type, base::DumpJson(items), base::DumpJson(data),
                                        context.clock.Now(), 0});
    });
    if (!known)
        return {ErrorCode::kAccountMissing, "account does not exist", json::object()};
    Log::Info("admin: message " + std::to_string(id) + " posted to user " + std::to_string(*userId));
    return {0, "", {{"message_id", std::to_string(id)}}};
}

// No account lookup is made, so an id without an account is not refused here. The answer carries
// the count the writer gave.
AdminAnswer ExpireTokens(AdminContext& context, const json& input) {
    auto userId = WholeNumber(input, "user_id");
    if (!userId)
        return Bad("user_id must be a whole number");
    int expired = 0;
    context.storage.Write(
        [&](StorageWriter& writer) { expired = writer.ExpireTokensOfUser(*userId, context.clock.Now()); });
    Log::Info("admin: expired " + std::to_string(expired) + " tokens of user " + std::to_string(*userId));
    return {0, "", {{"expired", expired}}};
}

AdminAnswer SetCredentials(AdminContext& context, const json& input) {
    auto userId = WholeNumber(input, "user_id");
    std::string email = input.value("email", std::string());
    std::string password = input.value("password", std::string());
    // A missing e-mail or password has become an empty text by now and is refused by these same
    // limits.
    if (!userId || email.empty() || email.size() > 200 || password.size() < 6 || password.size() > 200) {
        return Bad("user_id, an e-mail and a password of 6..200 characters are needed");
    }
    // Hashed once, before the staged part, so that a repeated run neither pays for the hash again
    // nor stores a different one.
    std::string hash = Crypto::HashPassword(password);
    bool known = false;
    bool taken = false;
    RunStaged(context.storage, [&](StorageReader& snapshot, StagedChanges& changes) {
        auto account = snapshot.FindAccount(*userId);
        known = account.has_value();
        if (!known)
            return;
        auto owner = snapshot.FindAccountByEmail(email);
        // An e-mail that already belongs to this same account is not taken, so the password can be
        // changed by sending the current e-mail along.
        taken = owner && owner->userId != *userId;
        if (taken)
            return;
        account->email = email;
        account->passwordHash = hash;
        changes.UpdateAccount(*account);
    });
    if (!known)
        return {ErrorCode::kAccountMissing, "account does not exist", json::object()};
    if (taken)
        return Bad("the e-mail belongs to another account");
    return {0, "", json::object()};
}

AdminAnswer SetMaintenance(AdminContext& context, const json& input) {
    // Needs a real JSON boolean: the text "true" is refused, unlike the whole numbers, which are
    // also read from texts.
    if (!input.contains("on") || !input.at("on").is_boolean())
        return Bad("on must be true or false");
    bool on = input.at("on").get<bool>();
    // The log and the answer report the values that Change hands back, not the value asked for.
    SwitchValues written = context.switches.Change([on](SwitchValues& values) { values.maintenance = on; });
    Log::Info(std::string("admin: maintenance ") + (written.maintenance ? "on" : "off"));
    return {0, "", {{"maintenance", written.maintenance}}};
}

AdminAnswer SetTimeOffset(AdminContext& context, const json& input) {
    auto seconds = WholeNumber(input, "seconds");
    if (!seconds)
        return Bad("seconds must be a whole number");
    // The offset replaces the earlier one and does not add to it: sending 3600 twice leaves 3600.
    // The clock is read after the change for the answer.
    context.switches.Change([&seconds](SwitchValues& values) { values.timeOffsetSeconds = *seconds; });
    return {0, "", {{"time_offset", *seconds}, {"time", context.clock.Now()}}};
}

// Lists the rules as the injector holds them; SetFault and ClearFaults both call it after their
// change, so the operator sees the resulting set.
json FaultsJson(FaultInjector& faults) {
    json list = json::array();
    for (const auto& rule : faults.Rules()) {
        list.push_back({{"path", rule.path},
                        {"kind", FaultInjector::KindName(rule.kind)},
                        {"rate", rule.rate},
                        {"delay_ms", rule.delayMs}});
    }
    return list;
}

AdminAnswer SetFault(AdminContext& context, const json& input) {
    FaultRule rule;
    rule.path = input.value("path", std::string());
    // A missing kind is looked up as an empty name, and a name that gives no kind is refused below
    // together with an empty path.
    auto kind = FaultInjector::KindFromName(input.value("kind", std::string()));
    if (rule.path.empty() || !kind)
        return Bad("path and a kind (delay, http500, non_json, truncated, drop, late) are needed");
    rule.kind = *kind;
    // Checked ahead of the read so that a rate of the wrong type gets its own message, not the
    // general one from Handle. A missing rate becomes 1.0.
    if (input.contains("rate") && !input.at("rate").is_number())
        return Bad("rate must be a number");
    rule.rate = input.value("rate", 1.0);
    // A missing delay counts as 0, but one that is present and unreadable stays empty and is
    // refused: "250" is taken, "fast" is not.
    auto delay = input.contains("delay_ms") ? WholeNumber(input, "delay_ms") : std::optional<std::int64_t>(0);
    if (rule.rate < 0 || rule.rate > 1 || !delay || *delay < 0 || *delay > 120000) {
        return Bad("rate must be 0..1 and delay_ms 0..120000");
    }
    // The range check above makes the narrowing lossless, since 120000 fits an int.
    rule.delayMs = static_cast<int>(*delay);
    context.faults.Set(rule);
    return {0, "", {{"faults", FaultsJson(context.faults)}}};
}

AdminAnswer ClearFaults(AdminContext& context, const json& input) {
    // A missing path reaches Clear as an empty text; the answer lists the rules that remain.
    context.faults.Clear(input.value("path", std::string()));
    return {0, "", {{"faults", FaultsJson(context.faults)}}};
}

// "timestamp" is the time the device reported and "received_at" is kept apart from it, so the two
// can differ.
json GeneralLoginJson(const GeneralLogin& login) {
    return {{"id", login.id},
            {"af_id", login.afId},
            {"nonce", login.nonce},
            {"user_id", login.userId},
            {"idfa", login.idfa},
            {"bundle_id", login.bundleId},
            {"version", login.version},
            {"timezone", login.timezone},
            {"timestamp", login.deviceTime},
            {"received_at", login.receivedAt}};
}

// The worth is stored in micros and turned into dollars only for the answer.
json AdWorthJson(const AdWorthReport& report) {
    return {{"id", report.id},
            {"af_id", report.afId},
            {"nonce", report.nonce},
            {"user_id", report.userId},
            {"bundle_id", report.bundleId},
            {"type", report.type},
            {"mediation", report.mediation},
            {"impression_data", report.impressionData},
            {"worth", Money::DollarsFromMicros(report.worthMicros)},
            {"timestamp", report.deviceTime},
            {"received_at", report.receivedAt}};
}

// What the general back end stored for one account or one attribution id.
AdminAnswer ReadGeneral(AdminContext& context, const json& input) {
    // 0 stands for no user given and is accepted only together with an af_id. A user_id that is
    // present but unreadable is refused even when an af_id is there.
    auto userId = input.contains("user_id") ? WholeNumber(input, "user_id") : std::optional<std::int64_t>(0);
    std::string afId = input.value("af_id", std::string());
    if (!userId || (*userId <= 0 && afId.empty()))
        return Bad("a user_id (whole number > 0) or an af_id is needed");
    json logins = json::array();
    json reports = json::array();
    std::int64_t totalMicros = 0;
    // Both lists come from one snapshot, so they show the same moment.
    context.storage.Read([&](StorageReader& snapshot) {
        for (const auto& login : snapshot.ListGeneralLogins(*userId, afId))
            logins.push_back(GeneralLoginJson(login));
        for (const auto& report : snapshot.ListAdWorth(*userId, afId)) {
            reports.push_back(AdWorthJson(report));
            // Summed in whole micros and converted once at the end, so rounding cannot build up:
            // three reports of 400,000 are converted as 1,200,000.
            totalMicros += report.worthMicros;
        }
    });
    return {
        0,
        "",
        {{"logins", logins}, {"ad_worth", reports}, {"total_worth", Money::DollarsFromMicros(totalMicros)}}};
}

}  // namespace

bool IsLoopbackPeer(const std::string& address) {
    if (address == "::1" || address == "0:0:0:0:0:0:0:1")
        return true;
    auto isV4Loopback = [](const std::string& text) {
        if (text.rfind("127.", 0) != 0)
            return false;
        int dots = 0;
        for (char c : text) {
            if (c == '.') {
                ++dots;
            } else if (c < '0' || c > '9') {
                return false;
            }
        }
        return dots == 3;
    };
    if (isV4Loopback(address))
        return true;
    const std::string mapped = "::ffff:";
    return address.rfind(mapped, 0) == 0 && isV4Loopback(address.substr(mapped.size()));
}

AdminAnswer Handle(AdminContext& context, const std::string& action, const json& input) {
    using Action = std::function<AdminAnswer(AdminContext&, const json&)>;
    // Names must match exactly, so "fault/clear" is an entry of its own and not a part of "fault".
    // The table is built on the first call and shared by later ones.
    static const std::map<std::string, Action> actions = {
        {"player", ReadPlayer},
        {"message", PostMessage},
        {"expire_token", ExpireTokens},
        {"credentials", SetCredentials},
        {"maintenance", SetMaintenance},
        {"time_offset", SetTimeOffset},
        {"fault", SetFault},
        {"fault/clear", ClearFaults},
        {"general", ReadGeneral},
    };
    auto it = actions.find(action);
    if (it == actions.end())
        return {ErrorCode::kUnknownPath, "unknown admin action", json::object()};
    // The actions call value(), which throws on anything but an object, so other input is refused
    // before it reaches them.
    if (!input.is_object())
        return Bad("the admin request must be a JSON object");
    try {
        return it->second(context, input);
    } catch (const json::exception&) {
        // This handler has to stand before the general one, because json::exception derives from
        // std::exception and would otherwise be answered as an internal error.
        return Bad("a value has the wrong type");
    } catch (const std::exception& fault) {
        // The exception's text goes to the log; the operator gets a fixed message.
        Log::Error(std::string("admin: ") + fault.what());
        return {ErrorCode::kInternal, "internal server error", json::object()};
    }
}

}  // namespace gameserver::AdminHandlers
