/*
 * Lists a player's open messages, pays out a message when it is marked, and checks and converts
 * new messages before they are stored. Amounts are stored as whole units, with money in cents, and
 * become decimals again only for the client. Mark works on copies of the account and its state and
 * stages them together with the mark, so one message pays once. CheckNewMessage has to accept the
 * items before StoredItems may convert them.
 */
#include "gameserver/features/MessageFeature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/Money.h"
#include "gameserver/economy/PlanBuilder.h"
#include "gameserver/economy/PlayerRandom.h"
#include "gameserver/features/Records.h"
#include "gameserver/player/PlayerSlices.h"

namespace gameserver {
namespace {

using nlohmann::json;

constexpr int kMoney = kMoneyRewardType;
constexpr int kChips = 2;

bool IsTask(const std::string& type) {
    return type == "tapjoy_task" || type == "adjoe_task";
}

// Stored text that cannot be parsed yields the fallback, so one broken message does not fail the
// whole list.
json ParseStored(const std::string& text, json fallback) {
    auto value = json::parse(text, nullptr, false);
    return value.is_discarded() ? fallback : value;
}

// The units of a stored item: cents for money, else whole. A message stored
// by an earlier server holds the decimal amount the operator gave.
std::int64_t ItemUnits(const json& item) {
    const int type = item.value("type", 0);
    // An exact "units" value wins; the decimal "amount" is converted only when there is none.
    if (item.contains("units"))
        return item.at("units").get<std::int64_t>();
    return AmountFromDecimal(type, item.value("amount", 0.0));
}

// The items as the client reads them: money as a decimal number, the rest whole.
json ItemsToWire(const json& stored) {
    json items = json::array();
    for (const auto& item : stored) {
        const int type = item.value("type", 0);
        const std::int64_t units = ItemUnits(item);
        // Money stored as 250 units goes out as 2.5, while 250 units of any other type go out as
        // 250.
        items.push_back({{"type", type},
                         {"amount", type == kMoney ? json(Money::CreditsFromCents(units)) : json(units)}});
    }
    return items;
}

json ListMessages(RequestContext& ctx) {
    json list = json::array();
    for (const auto& message : ctx.snapshot.ListOpenMessages(ctx.account->userId)) {
        list.push_back({{"id", std::to_string(message.id)},
                        {"type", message.type},
                        {"items", ItemsToWire(ParseStored(message.items, json::array()))},
                        {"data", ParseStored(message.data, json::object())}});
    }
    return list;
}

std::int64_t ReadMessageId(const RequestContext& ctx) {
    const std::string& text = ctx.Require("message_id");
    // The limit of 18 digits keeps std::stoll within 64 bits, so it cannot throw on an id that is
    // too long.
    bool digits = !text.empty() && text.size() <= 18 &&
                  std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        throw RequestError(ErrorCode::kBadParameter, "message_id must be a whole number");
    return std::stoll(text);
}

void CreditItems(PlayerState& state, const json& items) {
    for (const auto& item : items) {
        const int type = item.value("type", 0);
        const std::int64_t units = ItemUnits(item);
        if (type == kMoney) {
            state.balance.moneyCents += units;
        } else if (type == kChips) {
            // The sum is made in 64 bits and then capped at 2147483647: a balance of 2147483600
            // plus 100 chips ends at the cap instead of wrapping. Item types other than money and
            // chips credit nothing here.
            state.balance.chips =
                std::min<std::int64_t>(state.balance.chips + units, std::numeric_limits<std::int32_t>::max());
        }
    }
}

// An amount of 1.25 is fine for money, being 125 cents, but is refused for any other type.
bool IsWholeAmountOf(int type, double amount) {
    return type == kMoney ? Money::IsWholeCents(amount) : Money::IsWhole(amount);
}

}  // namespace

std::string MessageFeature::CheckNewMessage(const std::string& type, const json& items, const json& data) {
    bool typeOk = !type.empty() && type.size() <= 32 && std::all_of(type.begin(), type.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!typeOk)
        return "type must be 1..32 lower-case letters, digits or '_'";
    if (!items.is_array() || items.size() > 100)
        return "items must be a list of at most 100 entries";
    for (const auto& item : items) {
        // The order matters: presence and kind are tested before the values are read, because at()
        // and get() throw on a missing key or a wrong type. The amount check below relies on this
        // as well.
        if (!item.is_object() || !item.contains("type") || !item.at("type").is_number_integer() ||
            !item.contains("amount") || !item.at("amount").is_number() ||
            !std::isfinite(item.at("amount").get<double>()) || item.at("amount").get<double>() < 0 ||
            item.at("amount").get<double>() > 1e9) {
            return "every item needs a whole type and an amount between 0 and 1e9";
        }
        if (!IsWholeAmountOf(item.at("type").get<int>(), item.at("amount").get<double>()))
            return "a money amount (type 1) must be whole cents, every other amount whole";
    }
    if (!data.is_object())
        return "data must be an object";
    if (data.contains("slots") &&
        (!data.at("slots").is_number_integer() || data.at("slots").get<std::int64_t>() < 0 ||
         data.at("slots").get<std::int64_t>() > 1000)) {
        return "data.slots must be a whole number of rounds between 0 and 1000";
    }
    // An empty text means that the message is accepted.
    return {};
}

json MessageFeature::StoredItems(const json& checkedItems) {
    json stored = json::array();
    for (const auto& item : checkedItems) {
        // There are no checks here, so items that CheckNewMessage has not accepted can throw.
        const int type = item.at("type").get<int>();
        stored.push_back(
            {{"type", type}, {"units", AmountFromDecimal(type, item.at("amount").get<double>())}});
    }
    return stored;
}

json MessageFeature::Mark(RequestContext& ctx) const {
    std::int64_t id = ReadMessageId(ctx);
    // The lookup takes the user's id too, so another player's message id is answered as unknown.
    // An already marked message is still found, which the repeat case below needs.
    auto message = ctx.snapshot.FindMessage(ctx.account->userId, id);
    if (!message)
        throw RequestError(ErrorCode::kUnknownMessage, "no such message");
    Account account = *ctx.account;
    PlayerSlices player = PlayerSlices::Of(account);
    PlayerState state = player.Core();
    // This test is what makes a message pay only once; a mark time of 0 means not yet paid.
    if (message->markedAt == 0) {
        CreditItems(state, ParseStored(message->items, json::array()));
        if (IsTask(message->type)) {
            // Task messages also add spin rounds. Without "slots" in the data the number is 0, and
            // the items are still credited.
            json data = ParseStored(message->data, json::object());
            PlayerRandom random(services_.seed, account.userId, state.drawCounter);
            PlanBuilder::AddRounds(state.slots, data.value("slots", 0), services_.economy, ctx.now, random);
        }
        ctx.changes.MarkMessage(id, ctx.now);
        // The changed state goes into the slices, the slices into the account, and the account
        // into the staged changes. This must follow the credit and the added rounds, or they would
        // not be saved.
        player.SetCore(state);
        player.StoreIn(account);
        ctx.changes.UpdateAccount(account);
        Log::Info("user " + std::to_string(account.userId) + ": message " + std::to_string(id) + " paid");
    }
    // A repeated mark pays nothing and answers the current state.
    json answer = Records::SyncCashInfo(state);
    // Task messages return the spins on a repeat too, so a client that missed the first answer
    // still receives them.
    if (IsTask(message->type))
        answer["slots_info"] = Records::SlotsInfo(state);
    return answer;
}

void MessageFeature::Register(RouteTable& routes) {
    routes["message/list"] = {true, [](RequestContext& ctx) { return ListMessages(ctx); },
                              RouteEffect::ReadOnly};
    // Both routes ask for a signed-in player, since their handlers use ctx.account without testing
    // it. Only the list is declared read-only, because marking stages changes.
    routes["message/mark"] = {true, [this](RequestContext& ctx) { return Mark(ctx); }};
}

}  // namespace gameserver
