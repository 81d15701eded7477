/*
 * Serves four logins: a new guest, e-mail with password, a token that is replaced and a token that
 * is kept. Each handler first checks its parameters into a LoginInput, then changes a PlayerState
 * in memory, stages the account in ctx.changes and builds its reply with LoginAnswer. A guest
 * starts from a fresh state; the other three share SettleLogin, which pays queued spins, refills
 * the plan and counts the day. PlayerState is a copy of the core, so it must be set back into the
 * slices before they are stored.
 */
#include "gameserver/features/UserFeature.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "gameserver/Crypto.h"
#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/Money.h"
#include "gameserver/economy/PlanBuilder.h"
#include "gameserver/economy/PlayerRandom.h"
#include "gameserver/economy/SyncBatches.h"
#include "gameserver/features/Attribution.h"
#include "gameserver/features/FeatureSet.h"
#include "gameserver/features/Records.h"
#include "gameserver/features/SlotsSettlement.h"
#include "gameserver/player/PlayerSlices.h"
#include "gameserver/storage/Tokens.h"

namespace gameserver {
namespace {

using nlohmann::json;

// The parameters every login request carries, checked before anything changes.
struct LoginInput {
    std::string timezone;
    std::string language;
    json deviceInfo = json::object();
    std::vector<SyncBatch> batches;
    // Empty when the login does not read upgrade_info or the device sent none.
    std::optional<json> upgradeInfo;
};

void CheckDiceQueue(const RequestContext& ctx) {
    // The dice board is not played yet; its queued steps are only checked
    // for form so a damaged text is refused like every other parameter.
    for (const char* name : {"step_info", "ad_info"}) {
        auto value = ctx.OptionalJson(name);
        if (value && !value->is_object()) {
            throw RequestError(ErrorCode::kBadParameter,
                               std::string("parameter must be a JSON object: ") + name);
        }
    }
    std::string seed = ctx.Optional("seed");
    if (!seed.empty()) {
        std::size_t start = seed[0] == '-' ? 1 : 0;
        // The limit of 12 characters includes the minus sign, and at least one digit must follow
        // it: "-5" passes, "-" and "1.5" are refused.
        bool digits = seed.size() > start && seed.size() <= 12 &&
                      std::all_of(seed.begin() + static_cast<long>(start), seed.end(),
                                  [](char c) { return c >= '0' && c <= '9'; });
        if (!digits)
            throw RequestError(ErrorCode::kBadParameter, "parameter must be a whole number: seed");
    }
}

LoginInput ReadLoginInput(const RequestContext& ctx, bool withUpgradeInfo) {
    LoginInput input;
    // Long texts are cut rather than refused, so an unusual device setting does not block a login.
    input.timezone = base::TruncateUtf8(ctx.Optional("timezone"), 64);
    input.language = base::TruncateUtf8(ctx.Optional("language"), 32);
    if (auto device = ctx.OptionalJson("device_info")) {
        if (!device->is_object())
            throw RequestError(ErrorCode::kBadParameter, "device_info must be a JSON object");
        // Only these two keys are kept, which bounds what a device can add to the stored state. A
        // value that is not a string is left out without an error.
        for (const char* key : {"name", "os"}) {
            if (device->contains(key) && device->at(key).is_string()) {
                input.deviceInfo[key] =
                    std::string(base::TruncateUtf8(device->at(key).get_ref<const std::string&>(), 128));
            }
        }
    }
    input.batches = SlotsSettlement::ReadBatches(ctx);
    CheckDiceQueue(ctx);
    if (withUpgradeInfo) {
        input.upgradeInfo = ctx.OptionalJson("upgrade_info");
        if (input.upgradeInfo) {
            const json& info = *input.upgradeInfo;
            // CarryOverBalances reads both fields as doubles, and the JSON library throws on
            // another type, so the types are settled here. A missing field is fine and counts as 0
            // there.
            bool shaped = info.is_object() && (!info.contains("money") || info.at("money").is_number()) &&
                          (!info.contains("chips") || info.at("chips").is_number());
            if (!shaped)
                throw RequestError(ErrorCode::kBadParameter,
                                   "upgrade_info must hold numbers money and chips");
        }
    }
    return input;
}

// A login's outcome: the stored state after the login and its core.
struct Settled {
    PlayerSlices player;
    PlayerState state;
};

// Takes the account by reference: the caller builds its answer from the same object that was
// staged.
void Save(RequestContext& ctx, Account& account, PlayerSlices& player, const PlayerState& state) {
    player.SetCore(state);
    player.StoreIn(account);
    ctx.changes.UpdateAccount(account);
}

// One digit per login day; a new cycle starts when the cycle is full.
void CountLoginDay(PlayerState& state, std::int64_t now, const Economy& economy) {
    // Only days with a login add a digit, and a skipped day neither adds one nor clears the row.
    // With a cycle of 7, the seventh login day gives "1111111" and the eighth clears it and leaves
    // "1". A second login on the same day returns early.
    std::int64_t day = Records::DayNumber(now, economy);
    if (day == state.lastSignDay)
        return;
    if (state.signInfo.size() >= static_cast<std::size_t>(economy.signCycleDays))
        state.signInfo.clear();
    state.signInfo.push_back('1');
    state.lastSignDay = day;
    // With day 2 and an offset of 3600 seconds this is 172800 + 3600 = 176400.
    state.signToday = day * 86400 + economy.dayStartOffsetSeconds;
}

void AssignGroups(PlayerState& state, const Economy& economy, PlayerRandom& random) {
    for (const auto& [tag, groups] : economy.abtest) {
        std::vector<std::string> letters;
        std::vector<double> weights;
        for (const auto& [letter, weight] : groups) {
            letters.push_back(letter);
            weights.push_back(weight);
        }
        // Letters and weights were filled in step, so the index drawn from the weights names the
        // matching letter.
        state.abtestTags[tag] = letters[random.Weighted(weights)];
    }
}

// The device's old local balances are the client's claim; they count only
// when the economy accepts them, and only up to its caps.
void CarryOverBalances(PlayerState& state, const std::optional<json>& upgradeInfo, const Economy& economy) {
    if (!upgradeInfo || !economy.acceptUpgradeInfo)
        return;
    double chips = upgradeInfo->value("chips", 0.0);
    double money = upgradeInfo->value("money", 0.0);
    // std::clamp lets NaN through, and converting NaN to an integer is undefined, so one such
    // value drops the whole claim.
    if (!std::isfinite(chips) || !std::isfinite(money))
        return;
    chips = std::clamp(chips, 0.0, static_cast<double>(economy.upgradeMaxChips));
    money = std::clamp(money, 0.0, Money::CreditsFromCents(economy.upgradeMaxMoneyCents));
    // Chips are rounded down, so 12.9 adds 12. A negative claim has been clamped to 0 and cannot
    // lower the balance.
    state.balance.chips += static_cast<std::int64_t>(std::floor(chips));
    state.balance.moneyCents += Money::CentsFromCredits(money);
}

// An empty field means the device did not report it, so the value from an earlier login stays.
void RememberDevice(PlayerState& state, const LoginInput& input) {
    if (!input.timezone.empty())
        state.timezone = input.timezone;
    if (!input.language.empty())
        state.language = input.language;
    if (!input.deviceInfo.empty())
        state.deviceInfo = input.deviceInfo;
}

// The install facts reported since the last login decide this login's verdict.
void RenewOrganicVerdict(PlayerState& state, const AttributionState& facts, std::int64_t userId,
                         const Economy& economy) {
    int verdict = Attribution::Verdict(facts, economy);
    if (verdict == state.isOrganic)
        return;
    Log::Info("user " + std::to_string(userId) + ": organic verdict " + std::to_string(state.isOrganic) +
              " -> " + std::to_string(verdict));
    state.isOrganic = verdict;
}

// What every login of an existing account does: settle the queued spins,
// refill the plan, renew the organic verdict and count the day.
Settled SettleLogin(RequestContext& ctx, const Services& services, Account& account,
                    const LoginInput& input) {
    Settled settled{PlayerSlices::Of(account), {}};
    settled.state = settled.player.Core();
    PlayerState& state = settled.state;
    const Economy& economy = services.economy;
    SlotsSlice slots = settled.player.Get<SlotsSlice>();
    // Spins are paid before the refill, so they are settled against the plan as it was stored.
    // Settle may change lastPlayedTheme in the local slice, which is why the slice is set back
    // right after.
    SlotsSettlement::Settle(ctx, account.userId, state, slots, input.batches, economy);
    settled.player.Set(slots);
    // The generator counts its draws in state.drawCounter, so the refill has to come before Save;
    // otherwise the next request would repeat the same draws.
    PlayerRandom random(services.seed, account.userId, state.drawCounter);
    PlanBuilder::Refill(state.slots, economy, ctx.now, random);
    RememberDevice(state, input);
    RenewOrganicVerdict(state, settled.player.Get<AttributionState>(), account.userId, economy);
    CountLoginDay(state, ctx.now, economy);
    state.lastLoginAt = ctx.now;
    Save(ctx, account, settled.player, state);
    return settled;
}

}  // namespace

json UserFeature::LoginAnswer(const Account& account, const PlayerSlices& player, const PlayerState& state,
                              const std::string& token, std::int64_t now) const {
    // The base answer comes first, then each feature module adds its own part to it. `player` must
    // already hold the changes of this login, because the modules read their slices from it.
    json answer = Records::LoginResponce(account, state, token, now, services_.economy);
    features_.AddToLoginAnswer(player, answer);
    return answer;
}

json UserFeature::GuestLogin(RequestContext& ctx) const {
    LoginInput input = ReadLoginInput(ctx, true);
    const Economy& economy = services_.economy;
    Account account;
    account.udid = base::TruncateUtf8(ctx.Require("udid"), 128);
    account.createdAt = ctx.now;
    account.state = "{}";
    // The id is taken early because the random generator and the guest name are both made from it.
    account.userId = ctx.changes.NewId(IdSequence::Accounts);

    PlayerSlices player = PlayerSlices::Of(account);
    PlayerState state;
    PlayerRandom random(services_.seed, account.userId, state.drawCounter);
    // A country fixed in the settings wins; the device's language decides only when that setting
    // is empty.
    state.country = services_.settings.country.empty() ? economy.CountryForLanguage(input.language)
                                                       : services_.settings.country;
    state.countryCode = economy.CountryCode(state.country);
    state.name = "Guest" + std::to_string(account.userId);
    state.headIndex = random.Int(1, economy.headCount);
    // A new account has no reported install facts yet, so it starts with the economy's verdict.
    // Later logins renew it from the facts.
    state.isOrganic = economy.isOrganic;
    state.balance.chips = economy.startChips;
    state.balance.moneyCents = economy.startMoneyCents;
    AssignGroups(state, economy, random);
    // Must follow the two start balances: those are assigned, while the carried amounts are added.
    // 100 start chips and an accepted claim of 50 make 150; in the other order the claim would be
    // lost.
    CarryOverBalances(state, input.upgradeInfo, economy);
    RememberDevice(state, input);
    PlanBuilder::StartNewPlayer(state, economy, ctx.now, random);
    // Batches sent with a guest login were played on a plan of another
    // account: they are confirmed so the device drops them, never paid.
    PlanBuilder::ConfirmBatches(state.slots, input.batches);
    CountLoginDay(state, ctx.now, economy);
    state.lastLoginAt = ctx.now;
    player.SetCore(state);
    player.StoreIn(account);
    // Staged after StoreIn, so the new account is created with its complete state and needs no
    // second update.
    ctx.changes.CreateAccount(account);

    std::string token =
        Tokens::Issue(ctx.changes, account.userId, ctx.now, services_.settings.tokenLifetimeSeconds);
    Log::Info("new guest account " + std::to_string(account.userId) + " (" + state.country + ")");
    return LoginAnswer(account, player, state, token, ctx.now);
}

json UserFeature::AutoLogin(RequestContext& ctx) const {
    LoginInput input = ReadLoginInput(ctx, false);
    // A copy, because SettleLogin writes the new state into the account it is given.
    Account account = *ctx.account;
    Settled settled = SettleLogin(ctx, services_, account, input);
    std::string token =
        Tokens::Issue(ctx.changes, account.userId, ctx.now, services_.settings.tokenLifetimeSeconds);
    return LoginAnswer(account, settled.player, settled.state, token, ctx.now);
}

json UserFeature::AccountLogin(RequestContext& ctx) const {
    LoginInput input = ReadLoginInput(ctx, true);
    const std::string& email = ctx.Require("email");
    const std::string& password = ctx.Require("password");
    // An empty e-mail skips the lookup and ends in the same refusal. An account without a password
    // hash is refused too, so it cannot be opened by this route.
    auto account = email.empty() ? std::nullopt : ctx.snapshot.FindAccountByEmail(email);
    // Unknown e-mail and wrong password get the same answer.
    if (!account || account->passwordHash.empty() ||
        !Crypto::VerifyPassword(password, account->passwordHash)) {
        throw RequestError(ErrorCode::kAccountMissing, "account does not exist or the password is wrong");
    }
    // This route has no ctx.account to start from; the account found by e-mail is the one settled
    // and updated.
    Settled settled = SettleLogin(ctx, services_, *account, input);
    std::string token =
        Tokens::Issue(ctx.changes, account->userId, ctx.now, services_.settings.tokenLifetimeSeconds);
    return LoginAnswer(*account, settled.player, settled.state, token, ctx.now);
}

json UserFeature::PassDayLogin(RequestContext& ctx) const {
    LoginInput input = ReadLoginInput(ctx, false);
    Account account = *ctx.account;
    Settled settled = SettleLogin(ctx, services_, account, input);
    // The client keeps its token here, so the answer names the one it sent.
    return LoginAnswer(account, settled.player, settled.state, ctx.token, ctx.now);
}

void UserFeature::Register(RouteTable& routes) {
    routes["user/guest"] = {false, [this](RequestContext& ctx) { return GuestLogin(ctx); }};
    routes["user/login"] = {false, [this](RequestContext& ctx) { return AccountLogin(ctx); }};
    routes["user/auto_login"] = {true, [this](RequestContext& ctx) { return AutoLogin(ctx); }};
    routes["user/auto_login_passday"] = {true, [this](RequestContext& ctx) { return PassDayLogin(ctx); }};
}

}  // namespace gameserver
