/*
 * Turns the server's configuration JSON into typed records and answers the game's lookups from
 * them. Init must run first: it stores both the raw payload and the mapped record, asks for the
 * winners' pictures and updates the login data through APIManager. The lookups then scan the
 * mapped lists linearly, return the first match and give a default when nothing matches. Ad unit
 * selection uses both forms, the raw JSON to see what was sent and the record to read it.
 */
#include "game/server/ServerConfigData.h"

#include <cstddef>
#include <memory>
#include <random>
#include <utility>

#include "game/core/ConstantsTool.h"
#include "game/core/Debuger.h"
#include "game/server/APIManager.h"
#include "game/server/GameToolJson.h"
#include "game/server/ModelReactions.h"
#include "game/server/ServerHooks.h"

namespace game {

namespace {

// The engine is held by shared_ptr so that copies of the returned function advance one random
// sequence; an engine captured by value would be duplicated and repeat the same draws.
ServerConfigData::RandomIndex EngineRandomIndex() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    // Both bounds of the distribution are inclusive, hence n - 1. n must be at least 1; the
    // shuffle meets this because its loop does not run for an empty list.
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

// Checks the parent's type before searching it, so a payload that is an array, text or null gives
// false. A key that holds a non-object value counts as absent.
bool IsObjectAt(const JsonValue& parent, const char* key) {
    if (!parent.is_object()) {
        return false;
    }
    auto found = parent.find(key);
    return found != parent.end() && found->is_object();
}

void CachePicture(const std::string& url) {
    const auto& cache = ServerHooks::Get().cacheUrlTexture;
    if (cache) {
        cache(url);
    } else {
        Debuger::Log(">>>>>picture download requested (no screen attached): " + url);
    }
}

}  // namespace

std::string GetUnit(const UnitItem& units, const std::string& group) {
    // Stays null for an unlisted letter, including lower case, which the return below turns into
    // an empty string just like an empty list.
    const std::vector<std::string>* list = nullptr;
    if (group == "A") {
        list = &units.A;
    } else if (group == "B") {
        list = &units.B;
    } else if (group == "C") {
        list = &units.C;
    } else if (group == "D") {
        list = &units.D;
    } else if (group == "E") {
        list = &units.E;
    } else if (group == "F") {
        list = &units.F;
    } else if (group == "X") {
        list = &units.X;
    }
    return list && !list->empty() ? list->front() : std::string();
}

ServerConfigData::ServerConfigData() : randomIndex(EngineRandomIndex()) {}

void ServerConfigData::Init(const JsonValue& payload) {
    config = payload;
    auto mapped = GameTool::JsonDataToObject<APIConfigData>(payload);
    hasConfigData = mapped.has_value();
    // A failed mapping replaces the earlier record with defaults instead of keeping old values, so
    // the lookups never mix two configurations. The raw payload in config is kept even then.
    configData = mapped ? std::move(*mapped) : APIConfigData{};
    if (!hasConfigData) {
        Debuger::LogError(">>>>>configuration payload did not map; every lookup gives its default");
    }
    for (const auto& player : configData.system_name_picture) {
        CachePicture(player.picture);
    }
    if (auto* api = APIManager::Instance()) {
        // Runs whether or not the payload mapped, and overwrites the value that came with the
        // login, so Init has to follow the login.
        api->PlayerData().LoginData().weekly_chance_over_timestamp = api->GetPassDayTimestamp();
    } else {
        Debuger::LogError(">>>>>no APIManager: the weekly lotto chance's day is not restarted");
    }
}

int ServerConfigData::GetJackPot(int id) const {
    for (const auto& machine : configData.slots_configs) {
        if (machine.id == id) {
            return machine.jackpot;
        }
    }
    return 0;
}

std::optional<DiceLandCfg> ServerConfigData::GetDiceLandCfg(int id) const {
    for (const auto& land : configData.lands) {
        if (land.id == id) {
            return land;
        }
    }
    return std::nullopt;
}

// The reference points at the member list itself: a later shuffle reorders it and a later Init
// replaces its contents. Copy it to keep one deal.
const std::vector<DiceRewardCfg>& ServerConfigData::GetRandomCardReward() {
    auto& cards = configData.question_configs;
    int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) {
        // Swaps each position in turn with a drawn one. Cards a, b, c with draws 2, 2, 0 become c,
        // b, a, then c, a, b, then b, a, c.
        int drawn = randomIndex(count);
        // SetRandomIndex accepts any source, so the draw is checked here; a negative value cast to
        // size_t would index far beyond the list.
        if (drawn < 0 || drawn >= count) {
            Debuger::LogError(">>>>>card shuffle drew " + std::to_string(drawn) + " outside 0.." +
                              std::to_string(count - 1) + "; position kept");
            continue;
        }
        std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(drawn)]);
    }
    return cards;
}

float ServerConfigData::GetMultipleAmount(int order) const {
    for (const auto& multiple : configData.multiple_configs) {
        if (multiple.order == order) {
            return multiple.amount;
        }
    }
    // A factor of 1 leaves a multiplied amount unchanged when the order is unknown.
    return kDefaultMultiple;
}

int ServerConfigData::GetSpinItemAmountMax(int id) const {
    for (const auto& cap : configData.span_max_configs) {
        if (cap.type == id) {
            return cap.max;
        }
    }
    return kDefaultSpinItemMax;
}

std::optional<RedeemCardItem> ServerConfigData::GetRedeemCardCfg(int id) const {
    for (const auto& card : configData.cash) {
        if (card.id == id) {
            return card;
        }
    }
    return std::nullopt;
}

std::string ServerConfigData::GetRewardVideoADUnit() const {
    // The key text and the member pointer must name the same record. Both video getters use the
    // video test group, so the two networks differ in entry and fallback, not in group.
    return ChooseADUnit("video", &AdUnitConfig::video, ABTestType::video, ConstantsTool::MopubRewardUnits());
}

std::string ServerConfigData::GetRewardVideoADUnit_max() const {
    return ChooseADUnit("max_video", &AdUnitConfig::max_video, ABTestType::video,
                        ConstantsTool::MaxRewardUnits());
}

std::string ServerConfigData::GetIntersitialADUnit() const {
    return ChooseADUnit("inter", &AdUnitConfig::inter, ABTestType::inter, ConstantsTool::MopubIntersUnits());
}

std::string ServerConfigData::GetIntersitialADUnit_max() const {
    return ChooseADUnit("max_inter", &AdUnitConfig::max_inter, ABTestType::inter,
                        ConstantsTool::MaxIntersUnits());
}

// Whether the record's parts are present is read from the payload itself: the
// mapped record cannot tell a missing object from an empty one.
std::string ServerConfigData::ChooseADUnit(const char* entry, AdItem AdUnitConfig::*item, ABTestType test,
                                           const std::string& fallback) const {
    // Each level is confirmed before at() is called on it, since at() throws for a missing key.
    // Reordering these checks would turn an incomplete payload into an exception instead of the
    // built-in unit.
    if (!hasConfigData || !IsObjectAt(config, "ad_unit")) {
        return fallback;
    }
    const JsonValue& adUnit = config.at("ad_unit");
    if (!IsObjectAt(adUnit, entry) || !IsObjectAt(adUnit.at(entry), "custom")) {
        return fallback;
    }
    const UnitItem& custom = (configData.ad_unit.*item).custom;
    auto* api = APIManager::Instance();
    std::string group = api ? api->PlayerData().GetServerABTestInfo(test) : std::string("X");
    // Once the custom object exists the fallback is out of play: a group whose list is empty
    // yields an empty string.
    return GetUnit(custom, group);
}

}  // namespace game
