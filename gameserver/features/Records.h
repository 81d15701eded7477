#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/economy/Economy.h"
#include "gameserver/player/PlayerState.h"
#include "gameserver/storage/Storage.h"

// Wire records the server sends, built from the stored player state. Every
// record is complete: features that are not switched on for the player are
// present in their "off" shape so the client never maps a missing key.
namespace gameserver::Records {

nlohmann::json BalanceData(const Balance& balance);
nlohmann::json SlotsInfo(const PlayerState& state);
nlohmann::json FruitInfo(const PlayerState& state);
nlohmann::json PiggyBankInfo(const PlayerState& state);
nlohmann::json ItemInfoList(const PlayerState& state);
nlohmann::json AbTags(const PlayerState& state);

// The dice board, blitz promotion and lotto draws in their "off" shapes.
nlohmann::json DiceInfoOff();
nlohmann::json BlitzSlotsInfoOff();
nlohmann::json LottoInfoOff();

// The whole login answer as far as the core state gives it; the feature
// modules then add their parts (FeatureModule::AddToLoginAnswer).
nlohmann::json LoginResponce(const Account& account, const PlayerState& state, const std::string& token,
                             std::int64_t now, const Economy& economy);

// The cash-info keys most answers carry.
nlohmann::json SyncCashInfo(const PlayerState& state);

// The answer of the slot endpoints: the SyncServerData record (`balance`,
// the slot record under "info", `item_info`) with the cash-info keys beside it.
nlohmann::json SyncServerData(const PlayerState& state);

// Server day number and the date as yyyymmdd, with the economy's day start.
std::int64_t DayNumber(std::int64_t now, const Economy& economy);
int DateNumber(std::int64_t now, const Economy& economy);
std::int64_t NextDayStart(std::int64_t now, const Economy& economy);

}  // namespace gameserver::Records
