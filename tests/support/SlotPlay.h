#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// Slot play as the game reports it, for server tests that pay spins.
namespace testsupport {

// One reported spin: its theme, and whether an ad doubled its win.
struct Spin {
    int theme = 0;
    bool doubled = false;
};

// One batch of the sync queue.
struct SpinBatch {
    std::int64_t id = 0;
    std::vector<Spin> spins;
};

// What spins pay in whole units: chips, money in cents, and the chips that
// go to the piggy bank in money-box group B.
struct Payout {
    std::int64_t chips = 0;
    std::int64_t moneyCents = 0;
    std::int64_t piggyChips = 0;
};

// What the game pays for `spins` in play order from the slot plan of an
// answer (`slots_info`, or `info` of a slot answer) with the `configs`
// answer's data: the theme's due jackpot in money, else the head of the queue
// (orders 2..7 chips, 8 and 9 money), twice the amount when doubled, and in
// money-box group B 90 % of chips to the balance and 10 % to the bank, each
// rounded down. A spin of a theme without rounds pays nothing.
Payout PayoutOf(nlohmann::json slots, const std::vector<Spin>& spins, const nlohmann::json& configs,
                bool piggyGroupB = false);

// The same for `spins` rounds of one theme, in the wire's decimal money.
struct Paid {
    std::int64_t chips = 0;
    double money = 0;
};
Paid PaidByClient(nlohmann::json slots, int theme, int spins, const nlohmann::json& configs);

// The first theme of the plan with rounds left; 0 when none.
int FirstOpenTheme(const nlohmann::json& slots);

// The "slots_info" text of the batches, every spin with its ad (or nulls).
std::string BatchesText(const std::vector<SpinBatch>& batches);
// The same for batches of (id, the theme of every spin), none doubled.
std::string Batches(std::initializer_list<std::pair<int, std::vector<int>>> batches);

}  // namespace testsupport
