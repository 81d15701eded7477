/*
 * Settles one queued wheel result against the player state it is handed; nothing is written to
 * storage here.
 */
#include "gameserver/features/WheelSpin.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "gameserver/economy/SlotOrders.h"

namespace gameserver::WheelSpin {
namespace {

constexpr std::int64_t kMaxChips = std::numeric_limits<std::int32_t>::max();
constexpr int kMaxItems = 1'000'000;

void Pay(PlayerState& state, const RewardEntry& result) {
    if (result.type == SlotOrders::kWheelMoney) {
        state.balance.moneyCents += result.amountUnits;
    } else if (result.type == SlotOrders::kWheelChips) {
        // The sum is made in 64 bits before the cap, so 2,147,483,600 chips plus 100 end at
        // 2,147,483,647.
        state.balance.chips = std::min(state.balance.chips + result.amountUnits, kMaxChips);
    } else if (SlotOrders::IsWheelItem(result.type)) {
        int& count = state.items[result.type];
        count = static_cast<int>(std::min<std::int64_t>(count + result.amountUnits, kMaxItems));
    } else if (result.type == SlotOrders::kWheelFruit && InGroupB(state, "fruit") &&
               result.amountUnits >= 1 &&
               static_cast<std::size_t>(result.amountUnits) <= state.fruit.have.size()) {
        // Fruit numbers start at 1, so amount 3 raises have[2]; the conditions above keep the
        // index inside the collection.
        state.fruit.have[static_cast<std::size_t>(result.amountUnits - 1)] += 1;
    }
}

}  // namespace

std::optional<RewardEntry> PayHead(PlayerState& state) {
    auto& queue = state.slots.spanRewards;
    if (queue.empty())
        return std::nullopt;
    // Copied because the pop destroys the queue's element. A result that matches no branch of Pay
    // is still removed and counted.
    RewardEntry head = queue.front();
    queue.pop_front();
    Pay(state, head);
    state.slots.totalPlaySpan += 1;
    return head;
}

}  // namespace gameserver::WheelSpin
