#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gameserver {

struct Balance {
    double money = 0;
    std::int64_t chips = 0;
    double bonusMoney = 0;
};

// One pre-decided result, in the wire shape of a reward item.
struct RewardEntry {
    int order = 1;
    int type = 2;
    double amount = 0;
    int diceRate = 0;
    int multipleOrder = 0;
    int multipleType = 0;
    double multipleAmount = 0;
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

struct PiggyBank {
    int claim = 0;
    double today = 0;
    double total = 0;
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
    // Reads a stored state; missing keys keep their defaults.
    static PlayerState FromJson(const nlohmann::json& json);
};

nlohmann::json RewardToWire(const RewardEntry& reward);

}  // namespace gameserver
