#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gameserver/economy/SlotsEconomy.h"

namespace gameserver {

// One weighted entry of a reward table: a slot spin result (order) or a wheel
// result (order and type) with an amount drawn from [min, max], in the unit of
// its type: cents for money (type 1), else whole chips or items. The file
// gives money as decimal numbers of whole cents.
struct RewardChoice {
    int order = 1;
    int type = 2;
    double weight = 0;
    std::int64_t minUnits = 0;
    std::int64_t maxUnits = 0;
};

struct ThemeEconomy {
    int id = 0;
    int roundsPerVisit = 6;
    std::int64_t cooldownSeconds = 0;
    std::int64_t firstOpenAfterSeconds = 0;
    int jackpot = 0;  // whole money, as the configuration answer shows it
    double jackpotChance = 0;

    std::int64_t JackpotCents() const;
    std::string rewardMix;
};

// The operator's economy file (assets/server/economy.json): every amount,
// weight and timing the server decides with. Amounts are held in whole
// smallest units; a money amount in the file that is not a whole number of
// cents, or a chip amount that is not whole, stops the load.
struct Economy {
    static constexpr int kThemeCount = 12;

    std::int64_t startChips = 0;
    std::int64_t startMoneyCents = 0;
    bool acceptUpgradeInfo = false;
    std::int64_t upgradeMaxChips = 0;
    std::int64_t upgradeMaxMoneyCents = 0;
    std::int64_t dayStartOffsetSeconds = 0;
    std::vector<std::int64_t> refreshOffsetsSeconds;
    int rewardQueueMargin = 0;
    int wheelQueueMargin = 1;
    int leftAddSlotsTimes = 0;
    int isOrganic = -1;  // verdict for a player who reported nothing
    std::vector<std::string>
        organicMediaSources;  // install sources counted as organic whatever else was said
    int signCycleDays = 7;
    int headCount = 1;
    std::array<ThemeEconomy, kThemeCount> themes{};
    std::map<std::string, std::vector<RewardChoice>> rewardMixes;
    std::vector<RewardChoice> wheel;
    FirstVisitPlan firstVisit;
    SlotGrants grants;
    NewPlayerItem newPlayerItem;
    TickerSettings ticker;
    std::int64_t buySlotsPriceChips = 0;                          // "slots/organic_add" with chips
    std::int64_t buySlotsPriceCents = 0;                          // ... with money
    std::map<std::string, std::map<std::string, double>> abtest;  // tag -> group letter -> weight
    std::map<std::string, std::string> countryByLanguage;
    std::string defaultCountry = "US";
    std::map<std::string, int> countryCodes;
    nlohmann::json configs = nlohmann::json::object();  // static parts of the configuration answer

    // Reads and checks the file; throws std::runtime_error naming the fault.
    static Economy Load(const std::filesystem::path& path);
    static Economy FromJson(const nlohmann::json& json);
    static std::filesystem::path DefaultPath();

    const ThemeEconomy& Theme(int themeId) const { return themes.at(static_cast<std::size_t>(themeId - 1)); }

    // Country for a device language text such as "pt", "pt_BR" or "in-ID".
    std::string CountryForLanguage(const std::string& language) const;
    int CountryCode(const std::string& country) const;
};

}  // namespace gameserver
