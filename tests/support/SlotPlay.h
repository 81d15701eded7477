#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// Slot play as the game reports it, for server tests that pay spins.
namespace testsupport {

// What the game pays for spins of a login's slot plan.
struct Paid {
    std::int64_t chips = 0;
    double money = 0;
};

// What `spins` rounds of `theme` pay from the slot plan of a login answer
// (`slots_info`), with the `configs` answer's data: the due jackpot as money,
// else the head of the queue (orders 2..7 chips, 8 and 9 money).
Paid PaidByClient(nlohmann::json slots, int theme, int spins, const nlohmann::json& configs);

// The first theme of the plan with rounds left; 0 when none.
int FirstOpenTheme(const nlohmann::json& slots);

// The "slots_info" text of a login: batches of (id, the theme of every spin).
std::string Batches(std::initializer_list<std::pair<int, std::vector<int>>> batches);

}  // namespace testsupport
