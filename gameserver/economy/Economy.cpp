/*
 * Turns the operator's economy file into an Economy whose amounts are whole units and whose tables
 * have been checked. Load reads and parses the text, and FromJson fills the object block by block,
 * stopping at the first fault through Bad. Later blocks lean on earlier ones: themes name reward
 * mixes, and the first visit is checked against its theme. The rest of the server can therefore
 * look up mixes and themes without testing them again. The lookups at the end answer country
 * questions from the loaded maps.
 */
#include "gameserver/economy/Economy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "gameserver/Money.h"
#include "gameserver/TextRules.h"
#include "gameserver/economy/EconomyReading.h"
#include "gameserver/economy/SlotOrders.h"
#include "gameserver/player/PlayerState.h"

#ifndef REELHOUSE_ASSETS_DIR
// Used when the build does not define the folder. It is a relative path, so it is resolved against
// the working directory of the process.
#define REELHOUSE_ASSETS_DIR "assets"
#endif

namespace gameserver {
namespace {

using EconomyReading::Bad;
using EconomyReading::Get;
using EconomyReading::UnitsOf;

// A missing key gives 0 cents; 12.34 in the file becomes 1234.
std::int64_t MoneyCents(const nlohmann::json& json, const char* key, const std::string& where) {
    return UnitsOf(Get<double>(json, key, 0), kMoneyRewardType, where, key);
}

// Reads both kinds of table. With needsType (the wheel) each entry states its type and must fit
// its sector; without it (spin mixes) the type follows from the order.
std::vector<RewardChoice> ReadChoices(const nlohmann::json& list, const std::string& name, bool needsType) {
    if (!list.is_array() || list.empty())
        Bad(name + " must be a non-empty list");
    std::vector<RewardChoice> out;
    double total = 0;
    for (const auto& entry : list) {
        RewardChoice choice;
        choice.order = Get<int>(entry, "order", 0);
        // For a spin mix, orders 8 and 9 are money and the others get type 2. The type has to be
        // settled before the amounts are converted, because it decides between cents and whole
        // units.
        choice.type = needsType ? Get<int>(entry, "type", 0)
                                : (choice.order >= 8 && choice.order <= 9 ? kMoneyRewardType : 2);
        choice.weight = Get<double>(entry, "weight", 0);
        // A missing max takes the value of min, so an entry with only "min": 50 pays exactly 50.
        double min = Get<double>(entry, "min", 0);
        choice.minUnits = UnitsOf(min, choice.type, name, "min");
        choice.maxUnits = UnitsOf(Get<double>(entry, "max", min), choice.type, name, "max");
        if (choice.order < 1 || choice.weight < 0 || choice.maxUnits < choice.minUnits) {
            Bad(name + ": every entry needs order >= 1, weight >= 0 and 0 <= min <= max");
        }
        if (!needsType && choice.order == SlotOrders::kBlitz)
            Bad(name + ": the plan holds no blitz results (order 10) while the blitz promotion is not built");
        if (needsType && !SlotOrders::WheelOrderFits(choice.order, choice.type))
            Bad(name + ": order " + std::to_string(choice.order) + " does not stop on the sector of type " +
                std::to_string(choice.type));
        // Here the amount is a position in the fruit list, not a quantity, so 0 is refused
        // although other results may have it.
        if (needsType && choice.type == SlotOrders::kWheelFruit &&
            (choice.minUnits < 1 || choice.maxUnits > SlotOrders::kFruitCount)) {
            Bad(name + ": a fruit result's amount is the fruit's number, 1..25");
        }
        total += choice.weight;
        out.push_back(choice);
    }
    // A single entry may have weight 0 to switch it off, but a weighted draw needs at least one
    // entry it can pick.
    if (total <= 0)
        Bad(name + ": the weights must not all be zero");
    return out;
}

// The first visit must fit the theme it is played on.
void CheckFirstVisit(const Economy& e) {
    if (!e.firstVisit.Enabled())
        return;
    const ThemeEconomy& theme = e.Theme(e.firstVisit.theme);
    // StartNewPlayer opens only themes with no initial wait. A later theme would have no rounds,
    // and the planned results at the head of the shared queue would go to spins on other themes.
    if (theme.firstOpenAfterSeconds != 0)
        Bad("first_visit.theme must be open from the start (first_open_after_seconds 0)");
    // With 6 rounds per visit there must be exactly 6 results: fewer would let random ones into
    // the visit, more would spill over into other themes.
    if (e.firstVisit.rewards.size() != static_cast<std::size_t>(theme.roundsPerVisit))
        Bad("first_visit.rewards must hold one result per round of the theme's visit");
}

// Must run after the themes are filled in, since CheckFirstVisit reads the wait and the rounds of
// one of them.
void ReadSlotBlocks(const nlohmann::json& json, Economy& e) {
    e.firstVisit = SlotsEconomy::ReadFirstVisit(json);
    CheckFirstVisit(e);
    e.grants = SlotsEconomy::ReadGrants(json);
    e.newPlayerItem = SlotsEconomy::ReadNewPlayerItem(json);
    e.ticker = SlotsEconomy::ReadTicker(json);
    // If "configs" is not an object, Get gives the empty fallback and both prices become 0 here;
    // FromJson refuses such a file further down.
    const auto& price = Get<nlohmann::json>(json.value("configs", nlohmann::json::object()),
                                            "buy_slots_price", nlohmann::json::object());
    e.buySlotsPriceChips = UnitsOf(Get<double>(price, "chips", 0), 2, "configs.buy_slots_price", "chips");
    e.buySlotsPriceCents = MoneyCents(price, "money", "configs.buy_slots_price");
}

// The conversion goes through unsigned char because std::tolower is undefined for negative values,
// which a plain char above 127 can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::filesystem::path Economy::DefaultPath() {
    return std::filesystem::path(REELHOUSE_ASSETS_DIR) / "server" / "economy.json";
}

Economy Economy::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in)
        Bad("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; broken JSON comes back as a discarded value
    // and is reported through Bad with the path.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded())
        Bad("not valid JSON: " + path.string());
    return FromJson(json);
}

// Missing keys take the fallback given at each read, while a key of the wrong type stops the load.
// The tables for mixes, wheel and themes have no usable fallback and must be present.
Economy Economy::FromJson(const nlohmann::json& json) {
    if (!json.is_object())
        Bad("the file must hold a JSON object");
    Economy e;
    auto start = json.value("start_balance", nlohmann::json::object());
    e.startChips = Get<std::int64_t>(start, "chips", 0);
    e.startMoneyCents = MoneyCents(start, "money", "start_balance");
    auto upgrade = json.value("upgrade_info", nlohmann::json::object());
    e.acceptUpgradeInfo = Get<bool>(upgrade, "accept", false);
    e.upgradeMaxChips = Get<std::int64_t>(upgrade, "max_chips", 0);
    e.upgradeMaxMoneyCents = MoneyCents(upgrade, "max_money", "upgrade_info");
    e.dayStartOffsetSeconds = Get<std::int64_t>(json, "day_start_offset_seconds", 0);
    e.refreshOffsetsSeconds =
        Get<std::vector<std::int64_t>>(json, "refresh_offsets_seconds", {0, 43200, 86400});
    e.rewardQueueMargin = Get<int>(json, "reward_queue_margin", 0);
    e.wheelQueueMargin = Get<int>(json, "wheel_queue_margin", 1);
    e.leftAddSlotsTimes = Get<int>(json, "left_add_slots_times", 0);
    e.isOrganic = Get<int>(json, "is_organic", -1);
    e.signCycleDays = Get<int>(json, "sign_cycle_days", 7);
    e.headCount = Get<int>(json, "head_count", 1);
    // The wheel margin must be at least 1 so that TopUpWheel keeps a result queued even when no
    // theme is open.
    if (e.startChips < 0 || e.upgradeMaxChips < 0 || e.rewardQueueMargin < 0 || e.wheelQueueMargin < 1 ||
        e.signCycleDays < 1 || e.headCount < 1) {
        Bad("start balance, margins, sign cycle and head count must not be negative (wheel margin >= 1)");
    }
    if (e.isOrganic < -1 || e.isOrganic > 1)
        Bad("is_organic must be -1, 0 or 1");
    e.organicMediaSources = Get<std::vector<std::string>>(json, "organic_media_sources", {});
    // The empty test is needed besides IsMediaSource, which accepts an empty name.
    for (const auto& source : e.organicMediaSources) {
        if (source.empty() || !TextRules::IsMediaSource(source))
            Bad("organic_media_sources: every entry must be a non-empty media source name");
    }
    if (e.refreshOffsetsSeconds.size() < 3)
        Bad("refresh_offsets_seconds needs at least 3 entries");

    // The const reference keeps the temporary alive for the loop below, because items() only
    // refers to the object it is called on.
    const auto& mixes = json.value("reward_mixes", nlohmann::json::object());
    if (!mixes.is_object() || mixes.empty())
        Bad("reward_mixes must be a non-empty object");
    for (const auto& [name, list] : mixes.items())
        e.rewardMixes[name] = ReadChoices(list, "reward mix " + name, false);
    e.wheel = ReadChoices(json.value("wheel", nlohmann::json::array()), "wheel", true);

    const auto& themes = json.value("themes", nlohmann::json::array());
    if (!themes.is_array() || themes.size() != kThemeCount)
        Bad("themes must list the 12 machine themes");
    // Exactly 12 entries with ids in 1..12 and no repeats means each slot of the array gets
    // filled, whatever order the file lists them in.
    std::array<bool, kThemeCount> seen{};
    for (const auto& entry : themes) {
        ThemeEconomy theme;
        theme.id = Get<int>(entry, "id", 0);
        theme.roundsPerVisit = Get<int>(entry, "rounds_per_visit", 6);
        theme.cooldownSeconds = Get<std::int64_t>(entry, "cooldown_seconds", 0);
        theme.firstOpenAfterSeconds = Get<std::int64_t>(entry, "first_open_after_seconds", 0);
        theme.jackpot = Get<int>(entry, "jackpot", 0);
        theme.jackpotChance = Get<double>(entry, "jackpot_chance", 0);
        theme.rewardMix = Get<std::string>(entry, "reward_mix", "");
        // The range is tested first, so the index id - 1 into `seen` is evaluated only for ids
        // that have a slot.
        if (theme.id < 1 || theme.id > kThemeCount || seen[static_cast<std::size_t>(theme.id - 1)]) {
            Bad("theme ids must be 1..12, each once");
        }
        if (theme.roundsPerVisit < 1 || theme.cooldownSeconds < 0 || theme.firstOpenAfterSeconds < 0 ||
            theme.jackpot < 0 || theme.jackpotChance < 0 || theme.jackpotChance > 1) {
            Bad("theme " + std::to_string(theme.id) + " has a value out of range");
        }
        // Checked at load because PlanBuilder fetches the mix with at(), which would throw in the
        // middle of a player's request.
        if (e.rewardMixes.count(theme.rewardMix) == 0) {
            Bad("theme " + std::to_string(theme.id) + " names an unknown reward mix");
        }
        seen[static_cast<std::size_t>(theme.id - 1)] = true;
        e.themes[static_cast<std::size_t>(theme.id - 1)] = theme;
    }

    ReadSlotBlocks(json, e);

    const auto& abtest = json.value("abtest", nlohmann::json::object());
    if (!abtest.is_object())
        Bad("abtest must be an object");
    for (const auto& [tag, groups] : abtest.items()) {
        if (!groups.is_object())
            Bad("abtest." + tag + " must map group letters to weights");
        double total = 0;
        for (const auto& [group, weight] : groups.items()) {
            static const std::string letters = "ABCDEFX";
            // is_number comes before the get, which would otherwise throw a JSON exception instead
            // of the message below.
            if (group.size() != 1 || letters.find(group[0]) == std::string::npos || !weight.is_number() ||
                weight.get<double>() < 0) {
                Bad("abtest." + tag + ": groups are A..F or X with weights >= 0");
            }
            e.abtest[tag][group] = weight.get<double>();
            total += weight.get<double>();
        }
        if (total <= 0)
            Bad("abtest." + tag + ": the weights must not all be zero");
    }
    // The mere presence of B counts, so listing it with weight 0 is refused too.
    if (e.abtest.count("promotion_slots") != 0 && e.abtest.at("promotion_slots").count("B") != 0)
        Bad("abtest.promotion_slots: no player is in the blitz group B while the blitz promotion is not "
            "built");

    const auto& country = json.value("country", nlohmann::json::object());
    // CountryForLanguage looks up lower-case text, so a key in this map must be lower case to be
    // found.
    e.countryByLanguage = Get<std::map<std::string, std::string>>(country, "by_language", {});
    e.defaultCountry = Get<std::string>(country, "default", "US");
    e.countryCodes = Get<std::map<std::string, int>>(country, "codes", {});
    e.configs = json.value("configs", nlohmann::json::object());
    if (!e.configs.is_object())
        Bad("configs must be an object");
    return e;
}

// The jackpot is widened before the multiplication so that a large one is not limited by the range
// of int.
std::int64_t ThemeEconomy::JackpotCents() const {
    return static_cast<std::int64_t>(jackpot) * Money::kCentsPerCredit;
}

// The whole text goes first, so a regional entry beats the plain language: "pt_BR" is looked up as
// "pt_br", then as "pt", then the default applies. The cut is at the first separator, so
// "zh-Hant-TW" falls back to "zh".
std::string Economy::CountryForLanguage(const std::string& language) const {
    std::string text = Lower(language);
    if (auto it = countryByLanguage.find(text); it != countryByLanguage.end())
        return it->second;
    auto cut = text.find_first_of("_-");
    if (cut != std::string::npos) {
        if (auto it = countryByLanguage.find(text.substr(0, cut)); it != countryByLanguage.end())
            return it->second;
    }
    return defaultCountry;
}

// A country that is not in the map gives 0.
int Economy::CountryCode(const std::string& country) const {
    auto it = countryCodes.find(country);
    return it == countryCodes.end() ? 0 : it->second;
}

}  // namespace gameserver
