#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/server/JsonValue.h"
#include "game/server/RecordsConfig.h"
#include "game/server/ServerPlayerData.h"

namespace game {

// The first unit id of the list named by the group letter ("A".."F", "X");
// empty for an empty list or any other group.
std::string GetUnit(const UnitItem& units, const std::string& group);

// The configuration the server sends once per login and the lookups the game
// makes into it. Every lookup gives its stated default for a missing list or
// entry. APIManager owns the one instance.
class ServerConfigData {
public:
    static constexpr const char* hyper = "hyper";
    static constexpr const char* hyper_wallet = "hyper_wallet";
    static constexpr const char* hyper_province = "hyper_province";

    static constexpr int kDefaultSpinItemMax = 99;
    static constexpr float kDefaultMultiple = 1.0F;

    // Draws a position in 0..n-1 for the card shuffle.
    using RandomIndex = std::function<int(int n)>;

    ServerConfigData();

    // Keeps and maps the payload, caches the pictures of the simulated
    // winners and restarts the weekly lotto chance's day.
    void Init(const JsonValue& payload);

    const JsonValue& Config() const { return config; }
    const APIConfigData& ConfigData() const { return configData; }
    // False before the first Init and after a payload that did not map.
    bool HasConfigData() const { return hasConfigData; }

    int GetJackPot(int id) const;
    std::optional<DiceLandCfg> GetDiceLandCfg(int id) const;
    // Shuffles question_configs in place and hands the list back.
    const std::vector<DiceRewardCfg>& GetRandomCardReward();
    float GetMultipleAmount(int order) const;
    int GetSpinItemAmountMax(int id) const;
    std::optional<RedeemCardItem> GetRedeemCardCfg(int id) const;

    // Units of the second ad network, and of the ad mediation.
    std::string GetRewardVideoADUnit() const;
    std::string GetIntersitialADUnit() const;
    std::string GetRewardVideoADUnit_max() const;
    std::string GetIntersitialADUnit_max() const;

    // Replaces the card shuffle's random source (tests make it deterministic).
    void SetRandomIndex(RandomIndex source) { randomIndex = std::move(source); }

    std::vector<std::string> mHyperStates;  // reserved; nothing fills or reads it

private:
    // entry names the same record as item, in the raw payload.
    std::string ChooseADUnit(const char* entry, AdItem AdUnitConfig::*item, ABTestType test,
                             const std::string& fallback) const;

    JsonValue config;
    APIConfigData configData;
    bool hasConfigData = false;
    RandomIndex randomIndex;
};

}  // namespace game
