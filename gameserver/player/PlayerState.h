#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gameserver {

// Every amount the server keeps is a whole number of its smallest unit:
// money in cents, chips whole. The wire's decimal numbers are made only when
// a record is written (gameserver/Money.h).
struct Balance {
    std::int64_t moneyCents = 0;
    std::int64_t chips = 0;
    std::int64_t bonusMoneyCents = 0;
};

// The reward type whose amounts are money; every other type counts whole
// things (chips, wheel items).
inline constexpr int kMoneyRewardType = 1;

// One pre-decided result, in the wire shape of a reward item. Its amounts
// are in the unit of their type: cents for money, else whole.
struct RewardEntry {
    int order = 1;
    int type = 2;
    std::int64_t amountUnits = 0;
    int diceRate = 0;
    int multipleOrder = 0;
    int multipleType = 0;
    std::int64_t multipleAmountUnits = 0;
};

struct JackpotAppointment {
    int theme = 0;
    int time = 0;
};

// The slot plan of one player: what the server has promised and counted.
struct SlotsPlan {
    static constexpr std::size_t kThemes = 12;
    std::array<int, kThemes> status{};
    std::array<int, kThemes> statusExtra{};
    std::array<std::int64_t, kThemes> countDown{};
    std::deque<RewardEntry> rewards;
    std::deque<RewardEntry> spanRewards;
    std::vector<JackpotAppointment> jackpots;
    std::int64_t syncTimes = -1;
    std::int64_t timestamp = 0;
    int leftAddSlotsTimes = 0;
    int newUserRewardIphone = 1;
    int newUserForce = 1;
    int totalPlaySlots = 0;
    int totalPlaySpan = 0;
    int dice = 0;
    int diceRate = 0;
};

// The piggy bank keeps a share of chip wins, in whole chips.
struct PiggyBank {
    int claim = 0;
    std::int64_t todayChips = 0;
    std::int64_t totalChips = 0;
};

struct FruitState {
    std::vector<int> have = std::vector<int>(25, 0);
    std::vector<int> queue;
    std::vector<int> lineReward;
    std::vector<int> numReward;
};

// The core of what the server keeps about one player: the profile, the
// balance, the draw counter of the player's generator, and the slot plan with
// what its spins pay into (piggy bank, fruit rows, wheel items). It owns the
// top-level keys of the stored state it names; features with state of their
// own keep it in slices beside it (PlayerSlices).
struct PlayerState {
    Balance balance;
    std::map<std::string, std::string> abtestTags;
    std::string country;
    int countryCode = 0;
    std::string language;
    std::string timezone;
    nlohmann::json deviceInfo = nlohmann::json::object();
    std::string name;
    int headIndex = 1;
    int isOrganic = -1;
    std::string signInfo;
    std::int64_t lastSignDay = -1;  // server day number of the last counted login day
    std::int64_t signToday = 0;
    std::uint64_t drawCounter = 0;
    std::int64_t lastLoginAt = 0;
    SlotsPlan slots;
    PiggyBank moneyBox;
    FruitState fruit;
    std::map<int, int> items;  // wheel item type -> count

    nlohmann::json ToJson() const;
    // Reads a stored state; missing keys keep their defaults. A state stored
    // before amounts were whole units (money as a decimal number) is
    // converted here, and written in units at the account's next change.
    static PlayerState FromJson(const nlohmann::json& json);
};

// Whether the player is in group B of the A/B test `tag` (a missing tag is "X").
bool InGroupB(const PlayerState& state, const std::string& tag);

// The wire's decimal number of an amount of the given reward type.
double AmountToWire(int type, std::int64_t units);
// The units of a decimal amount of the given reward type (the nearest cent
// for money, whole things rounded down otherwise).
std::int64_t AmountFromDecimal(int type, double amount);

nlohmann::json RewardToWire(const RewardEntry& reward);

}  // namespace gameserver
