#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "gameserver/economy/Economy.h"
#include "gameserver/storage/Storage.h"

// The lines of the winners ticker ("ticker/info"): the recent money wins of
// other players first, then invented lines as the client invents its own,
// up to the economy's number of lines.
namespace gameserver::TickerLines {

// The TickInfo list {user_id, theme, jackpot}: `wins` as they are (the amount
// in money, "15" or "0.30"), then invented lines: a user id of
// 1000001..1499999, a theme of 1..13, the amount 100 on theme 13 and the
// theme's jackpot otherwise. The invented lines follow from the seed, the
// player and the time, so a repeat within the same second says the same.
nlohmann::json Answer(const std::vector<SlotWin>& wins, const Economy& economy, std::uint64_t seed,
                      std::int64_t userId, std::int64_t now);

// The amount text of a money amount: whole money without decimals, else two.
std::string MoneyText(std::int64_t cents);

}  // namespace gameserver::TickerLines
